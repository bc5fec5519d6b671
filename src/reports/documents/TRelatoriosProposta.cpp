/*
 * Builds the proposal documents lazily: each accessor creates its TModelRelatorio from the
 * definition of the same name on the first call and returns the stored pointer on every later one.
 * Callers of one accessor therefore all share one document object.
 */
#include "reports/documents/TRelatoriosProposta.h"

#include "reports/documents/TModelRelatorio.h"

namespace tervalis::reports {

iRelatoriosProposta::Ptr TRelatoriosProposta::New()
{
    return Ptr(new TRelatoriosProposta());
}

iModelRelatorio::Ptr TRelatoriosProposta::FO047()
{
    // The null check is the only guard: if New throws, the member stays null and the next call
    // tries again.
    if (!FFO047)
        FFO047 = TModelRelatorio::New(QStringLiteral("FO047"));
    return FFO047;
}

iModelRelatorio::Ptr TRelatoriosProposta::FO047Assinatura()
{
    if (!FFO047Assinatura)
        FFO047Assinatura = TModelRelatorio::New(QStringLiteral("FO047Assinatura"));
    return FFO047Assinatura;
}

iModelRelatorio::Ptr TRelatoriosProposta::FO047ValorPontoColeta()
{
    if (!FFO047ValorPontoColeta)
        FFO047ValorPontoColeta = TModelRelatorio::New(QStringLiteral("FO047ValorPontoColeta"));
    return FFO047ValorPontoColeta;
}

iModelRelatorio::Ptr TRelatoriosProposta::FO047ValorTotal()
{
    if (!FFO047ValorTotal)
        FFO047ValorTotal = TModelRelatorio::New(QStringLiteral("FO047ValorTotal"));
    return FFO047ValorTotal;
}

iModelRelatorio::Ptr TRelatoriosProposta::FO047ValorUnitario()
{
    if (!FFO047ValorUnitario)
        FFO047ValorUnitario = TModelRelatorio::New(QStringLiteral("FO047ValorUnitario"));
    return FFO047ValorUnitario;
}

} // namespace tervalis::reports
