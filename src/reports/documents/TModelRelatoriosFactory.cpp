/*
 * Hands out report documents and the two family factories, building each on its first request and
 * keeping it, so that later calls with the same name, or for the same family, return the very same
 * shared object with whatever state earlier use left in it.
 */
#include "reports/documents/TModelRelatoriosFactory.h"

#include "reports/documents/TModelRelatorio.h"
#include "reports/documents/TRelatoriosProposta.h"
#include "reports/documents/TRelatoriosSolicitacao.h"

namespace tervalis::reports {

iModelRelatoriosFactory::Ptr TModelRelatoriosFactory::New()
{
    return Ptr(new TModelRelatoriosFactory());
}

iModelRelatorio::Ptr TModelRelatoriosFactory::Relatorio(const QString& ANome)
{
    // The hash is keyed by the exact text, so names differing only in case make separate entries
    // and separate documents.
    if (const auto feito = FRelatorios.constFind(ANome); feito != FRelatorios.cend())
        return *feito;
    iModelRelatorio::Ptr relatorio = TModelRelatorio::New(ANome);
    // Reached only after New returned, so a name that makes New throw is never cached and the next
    // request tries again.
    FRelatorios.insert(ANome, relatorio);
    return relatorio;
}

iRelatoriosProposta::Ptr TModelRelatoriosFactory::RelatorioProposta()
{
    if (!FRelatorioProposta)
        FRelatorioProposta = TRelatoriosProposta::New();
    return FRelatorioProposta;
}

iRelatoriosSolicitacao::Ptr TModelRelatoriosFactory::RelatorioSolicitacao()
{
    if (!FRelatorioSolicitacao)
        FRelatorioSolicitacao = TRelatoriosSolicitacao::New();
    return FRelatorioSolicitacao;
}

} // namespace tervalis::reports
