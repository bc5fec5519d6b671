/*
 * Declares the top-level report factory; its constructor is private, so instances come only from
 * New, already wrapped in the shared pointer the interface expects.
 */
#pragma once

#include "reports/documents/iModelRelatorio.h"

#include <QHash>

namespace tervalis::reports {

class TModelRelatoriosFactory final : public iModelRelatoriosFactory
{
public:
    static constexpr auto kClassName = "TModelRelatoriosFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Relatorios.Factory";
    static Ptr New();

    iModelRelatorio::Ptr Relatorio(const QString& ANome) override;
    iRelatoriosProposta::Ptr RelatorioProposta() override;
    iRelatoriosSolicitacao::Ptr RelatorioSolicitacao() override;

private:
    TModelRelatoriosFactory() = default;

    // Documents already built, keyed by definition name; they live as long as the factory does.
    QHash<QString, iModelRelatorio::Ptr> FRelatorios;
    iRelatoriosProposta::Ptr FRelatorioProposta;
    iRelatoriosSolicitacao::Ptr FRelatorioSolicitacao;
};

} // namespace tervalis::reports
