/*
 * Copies the parameter rows of one proposal point into solicitacao_parametro under a new request
 * point. The setters store the ids and the writing query. ImportPropostaParametros reads the
 * source rows with its own query, then inserts one row per source row through the query given to
 * QueryGravacao. It opens no transaction itself.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoImportPropostaParametros.h"

#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoImportPropostaParametros;

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::CodIdentificador(const QString& AValue)
{
    FCodIdentificador = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::IDPontoColetaPesquisa(int AValue)
{
    FIDPontoColetaPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::IDNewPontoColeta(int AValue)
{
    FIDNewPontoColeta = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::IDSoliticatacao(int AValue)
{
    FIDSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr
Self::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaParametros::Ptr Self::ImportPropostaParametros()
{
    // A failed read comes out with kErroPesquisa's prefix, and a failed insert with kErroInsert's.
    data::DataSet* origem = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
        FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDPontoColetaPesquisa))
            ->OpenSQL(kSQLPesquisa);
        return FQueryPesquisa->DataSet();
    });
    // Read once, so every inserted row carries the same session user.
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
        // When there are no source rows, nothing is inserted. Example: with point 12 to search,
        // new point 57 and request 9, each of point 12's rows becomes a row for point 57 in
        // request 9 that keeps its COD_PARAMETRO.
        for (origem->First(); !origem->Eof(); origem->Next()) {
            FQuery->Params(QStringLiteral("IdPontoColeta"), QString::number(FIDNewPontoColeta))
                ->Params(QStringLiteral("IdProposta"), QString::number(FIDSolicitacao))
                ->Params(QStringLiteral("IdParametro"),
                         origem->FieldByName(QStringLiteral("COD_PARAMETRO"))->AsString())
                ->Params(QStringLiteral("CodIdentificador"), FCodIdentificador)
                ->Params(QStringLiteral("IdUsuario"), usuario)
                ->ExecuteSQL(kSQLInsert);
        }
    });
    return shared_from_this();
}

} // namespace tervalis::model
