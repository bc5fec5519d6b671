/*
 * Copies a request's analysis rows onto the new request. AddAnalise lists every
 * solicitacao_analise row of the source code through FQueryPesquisa. For each row it inserts
 * COD_ANALISE and ANALISE_CRITICA unchanged, with the new key as COD_SOLICITACAO and the session
 * user, on the query given by QueryGravacao. Both ids must be set before the call.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoAnalise.h"

#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoSalvarComoAnalise;

iModelUtilsSolicitacaoSalvarComoAnalise::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoSalvarComoAnalise::Ptr Self::IDSolicitacaoPesquisa(int AValue)
{
    FIDSolicitacaoPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAnalise::Ptr Self::IDNewSolicitacao(int AValue)
{
    FIDNewSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAnalise::Ptr Self::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoAnalise::Ptr Self::AddAnalise()
{
    data::DataSet* origem = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
        FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDSolicitacaoPesquisa))
            ->OpenSQL(kSQLPesquisa);
        return FQueryPesquisa->DataSet();
    });
    // Read once, outside the loop, and bound for every row.
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
        // A source with no analyses runs the loop zero times and inserts nothing. With 3 rows, 3
        // inserts are made, all pointing at the new id.
        for (origem->First(); !origem->Eof(); origem->Next()) {
            // All four parameters are rebound on each row, so no value carries over from the
            // previous insert.
            FQuery->Params(QStringLiteral("IdSolicitacao"), QString::number(FIDNewSolicitacao))
                ->Params(QStringLiteral("CodAnalise"),
                         origem->FieldByName(QStringLiteral("COD_ANALISE"))->Value())
                ->Params(QStringLiteral("AnaliseCritica"),
                         origem->FieldByName(QStringLiteral("ANALISE_CRITICA"))->Value())
                ->Params(QStringLiteral("IdUsuario"), usuario)
                ->ExecuteSQL(kSQLInsert);
        }
    });
    return shared_from_this();
}

} // namespace tervalis::model
