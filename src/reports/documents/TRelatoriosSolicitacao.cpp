/*
 * Builds the request-family documents lazily: each accessor makes its TModelRelatorio from the
 * definition whose name matches the method on the first call and keeps it in the member of that
 * name. Later calls return the stored pointer, so every caller of one accessor works on the same
 * document object, including any state an earlier caller left in it.
 */
#include "reports/documents/TRelatoriosSolicitacao.h"

#include "reports/documents/TModelRelatorio.h"

namespace tervalis::reports {

// The constructor is private, so this is the only way to get an instance, already owned by the
// shared pointer the interface returns.
iRelatoriosSolicitacao::Ptr TRelatoriosSolicitacao::New()
{
    return Ptr(new TRelatoriosSolicitacao());
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO005()
{
    // Only a null member triggers construction; if New throws, nothing is stored and the following
    // call retries.
    if (!FFO005)
        FFO005 = TModelRelatorio::New(QStringLiteral("FO005"));
    return FFO005;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO049()
{
    if (!FFO049)
        FFO049 = TModelRelatorio::New(QStringLiteral("FO049"));
    return FFO049;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO049A()
{
    if (!FFO049A)
        FFO049A = TModelRelatorio::New(QStringLiteral("FO049A"));
    return FFO049A;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO049AIncerteza()
{
    if (!FFO049AIncerteza)
        FFO049AIncerteza = TModelRelatorio::New(QStringLiteral("FO049AIncerteza"));
    return FFO049AIncerteza;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO049Declaracao()
{
    if (!FFO049Declaracao)
        FFO049Declaracao = TModelRelatorio::New(QStringLiteral("FO049Declaracao"));
    return FFO049Declaracao;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO102A()
{
    if (!FFO102A)
        FFO102A = TModelRelatorio::New(QStringLiteral("FO102A"));
    return FFO102A;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO102B()
{
    if (!FFO102B)
        FFO102B = TModelRelatorio::New(QStringLiteral("FO102B"));
    return FFO102B;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO102C()
{
    if (!FFO102C)
        FFO102C = TModelRelatorio::New(QStringLiteral("FO102C"));
    return FFO102C;
}

iModelRelatorio::Ptr TRelatoriosSolicitacao::FO102D()
{
    if (!FFO102D)
        FFO102D = TModelRelatorio::New(QStringLiteral("FO102D"));
    return FFO102D;
}

} // namespace tervalis::reports
