/*
 * Declares the request-document family; creation goes through New because the constructor is
 * private, and each member caches the document of the accessor with the same name.
 */
#pragma once

#include "reports/documents/iModelRelatorio.h"

namespace tervalis::reports {

class TRelatoriosSolicitacao final : public iRelatoriosSolicitacao
{
public:
    static constexpr auto kClassName = "TRelatoriosSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Relatorios.Solicitacao.Factory";
    static Ptr New();

    iModelRelatorio::Ptr FO005() override;
    iModelRelatorio::Ptr FO049() override;
    iModelRelatorio::Ptr FO049A() override;
    iModelRelatorio::Ptr FO049AIncerteza() override;
    iModelRelatorio::Ptr FO049Declaracao() override;
    iModelRelatorio::Ptr FO102A() override;
    iModelRelatorio::Ptr FO102B() override;
    iModelRelatorio::Ptr FO102C() override;
    iModelRelatorio::Ptr FO102D() override;

private:
    // Defaulted, so every cached member starts null and is filled only by its own accessor.
    TRelatoriosSolicitacao() = default;

    // Null until FO005() is first called; afterwards it is the single FO005 document this factory
    // returns.
    iModelRelatorio::Ptr FFO005;
    iModelRelatorio::Ptr FFO049;
    iModelRelatorio::Ptr FFO049A;
    iModelRelatorio::Ptr FFO049AIncerteza;
    iModelRelatorio::Ptr FFO049Declaracao;
    iModelRelatorio::Ptr FFO102A;
    iModelRelatorio::Ptr FFO102B;
    iModelRelatorio::Ptr FFO102C;
    iModelRelatorio::Ptr FFO102D;
};

} // namespace tervalis::reports
