/*
 * Copies the parameters of one source collection point onto a newly inserted point. AddParametros
 * selects the source point's solicitacao_parametro rows and inserts one row per match, copying
 * only COD_PARAMETRO. Each new row gets the new point key, the new request key and the identifier
 * code. The point copier sets all four values and the writer query before each call, and reuses
 * one instance for every point.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoParametros.h"

#include "data/DataSet.h"
#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoSalvarComoParametros;

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::IDPontoColetaPesquisa(int AValue)
{
    FIDPontoColetaPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::IDNewSolicitacao(int AValue)
{
    FIDNewSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::IDNewPontoColeta(int AValue)
{
    FIDNewPontoColeta = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::IDNewCodIdentificador(const QString& AValue)
{
    FCodIdentificador = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoParametros::Ptr Self::AddParametros()
{
    // The lookup is by the source point's code, not by request, so each call sees only that
    // point's parameters.
    data::DataSet* origem = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
        FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDPontoColetaPesquisa))
            ->OpenSQL(kSQLPesquisa);
        return FQueryPesquisa->DataSet();
    });
    // Read once for all rows of this call.
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
        // A point with no parameters inserts nothing. A point with 5 parameters gives 5 rows that
        // share the same IdPonto, IdSolicitacao and CodIdentificador.
        for (origem->First(); !origem->Eof(); origem->Next()) {
            // Only COD_PARAMETRO comes from the source row. The other four values are the same for
            // every row of this call.
            FQuery->Params(QStringLiteral("IdPonto"), QString::number(FIDNewPontoColeta))
                ->Params(QStringLiteral("IdSolicitacao"), QString::number(FIDNewSolicitacao))
                ->Params(QStringLiteral("IdParametro"),
                         origem->FieldByName(QStringLiteral("COD_PARAMETRO"))->Value())
                ->Params(QStringLiteral("CodIdentificador"), FCodIdentificador)
                ->Params(QStringLiteral("IdUsuario"), usuario)
                ->ExecuteSQL(kSQLInsert);
        }
    });
    return shared_from_this();
}

} // namespace tervalis::model
