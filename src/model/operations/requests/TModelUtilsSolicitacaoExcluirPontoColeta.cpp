/*
 * Deletes collection points, either all points of one request or a single point with its
 * parameters. Excluir runs only one statement. ExcluirPonto first clears the point's parameters
 * through an ExcluirParametros step that shares this object's query, then deletes the point row.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirPontoColeta.h"

#include "model/operations/requests/TModelUtilsSolicitacaoExcluirParametros.h"

namespace tervalis::model {

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr TModelUtilsSolicitacaoExcluirPontoColeta::New()
{
    return Ptr(new TModelUtilsSolicitacaoExcluirPontoColeta());
}

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr
TModelUtilsSolicitacaoExcluirPontoColeta::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr
TModelUtilsSolicitacaoExcluirPontoColeta::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr TModelUtilsSolicitacaoExcluirPontoColeta::Excluir()
{
    try {
        FQuery->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQL);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirPontoColeta::Ptr TModelUtilsSolicitacaoExcluirPontoColeta::ExcluirPonto()
{
    try {
        // Built on the first call and reused afterwards; each call rebinds it to the current query
        // and id.
        if (!FParametros)
            FParametros = TModelUtilsSolicitacaoExcluirParametros::New();
        const auto excluir = [&] {
            FParametros->QueryGravacao(FQuery.Ptr())->IdSolicitacao(FIdSolicitacao)->Excluir();
            // Parameters are deleted first, then the point row; both statements are keyed by the
            // same stored id.
            FQuery->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQLPonto);
        };
        // With an external query the caller owns the transaction and both deletes run in it;
        // otherwise EmTransacao wraps them so the two deletes go together.
        if (FQuery.TemExterna())
            excluir();
        else
            solicitacao::EmTransacao(*FQuery, excluir);
    } catch (const std::exception& e) {
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
    return shared_from_this();
}

} // namespace tervalis::model
