/*
 * Declares the proposal-document family; the private constructor forces creation through New, and
 * each member caches the document its accessor of the same name returns.
 */
#pragma once

#include "reports/documents/iModelRelatorio.h"

namespace tervalis::reports {

class TRelatoriosProposta final : public iRelatoriosProposta
{
public:
    static constexpr auto kClassName = "TRelatoriosProposta";
    static constexpr auto kUnitName = "Tervalis.Model.Relatorios.Proposta.Factory";
    static Ptr New();

    iModelRelatorio::Ptr FO047() override;
    iModelRelatorio::Ptr FO047Assinatura() override;
    iModelRelatorio::Ptr FO047ValorPontoColeta() override;
    iModelRelatorio::Ptr FO047ValorTotal() override;
    iModelRelatorio::Ptr FO047ValorUnitario() override;

private:
    TRelatoriosProposta() = default;

    // Null until FO047() is first called; after that it holds the only FO047 document this factory
    // gives out.
    iModelRelatorio::Ptr FFO047;
    iModelRelatorio::Ptr FFO047Assinatura;
    iModelRelatorio::Ptr FFO047ValorPontoColeta;
    iModelRelatorio::Ptr FFO047ValorTotal;
    iModelRelatorio::Ptr FFO047ValorUnitario;
};

} // namespace tervalis::reports
