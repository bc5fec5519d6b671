/*
 * Deletes every analysis row of one request through the query handed to QueryGravacao. It opens no
 * transaction of its own, so a caller can run it inside its own transaction.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirAnalise.h"

namespace tervalis::model {

iModelUtilsSolicitacaoExcluirAnalise::Ptr TModelUtilsSolicitacaoExcluirAnalise::New()
{
    return Ptr(new TModelUtilsSolicitacaoExcluirAnalise());
}

iModelUtilsSolicitacaoExcluirAnalise::Ptr
TModelUtilsSolicitacaoExcluirAnalise::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirAnalise::Ptr
TModelUtilsSolicitacaoExcluirAnalise::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirAnalise::Ptr TModelUtilsSolicitacaoExcluirAnalise::Excluir()
{
    try {
        FQuery->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        // Falhar never returns: it rethrows with kErro before the server's text, so the return
        // below is reached only on success.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
