/*
 * Deletes rows of solicitacao_parametro either for one collection point or for a whole request.
 * Both scopes use the single id given to IdSolicitacao and run through the query handed to
 * QueryGravacao; neither call opens a transaction.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirParametros.h"

namespace tervalis::model {

iModelUtilsSolicitacaoExcluirParametros::Ptr TModelUtilsSolicitacaoExcluirParametros::New()
{
    return Ptr(new TModelUtilsSolicitacaoExcluirParametros());
}

iModelUtilsSolicitacaoExcluirParametros::Ptr
TModelUtilsSolicitacaoExcluirParametros::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirParametros::Ptr
TModelUtilsSolicitacaoExcluirParametros::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirParametros::Ptr TModelUtilsSolicitacaoExcluirParametros::Excluir()
{
    try {
        // The stored id is matched against COD_SOLICITACAO_PONTO_COLETA here, so callers pass a
        // point's code through IdSolicitacao.
        FQuery->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQLPonto);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirParametros::Ptr TModelUtilsSolicitacaoExcluirParametros::ExcluirIdSolicitacao()
{
    try {
        // The same stored id is matched against COD_SOLICITACAO_ENSAIO here, so the parameters of
        // every point of the request go.
        FQuery->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQLSolicitacao);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
