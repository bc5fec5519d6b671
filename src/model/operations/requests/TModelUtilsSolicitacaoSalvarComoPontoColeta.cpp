/*
 * Copies every collection point of the source request onto the new request, together with each
 * point's parameters. AddPontoColeta reads the points and sizes the progress with their count. For
 * each point it takes a new identifier code, inserts the point, reads the generated key and drives
 * the parameter copier with it, then advances the progress. It shares its writer query with the
 * parameter copier. It hides the progress on success, and on failure once the progress has been
 * sized.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoPontoColeta.h"

#include "data/DataSet.h"
#include "model/codes/TCodIdentificador.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoParametros.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoSalvarComoPontoColeta;

// One code generator and one parameter copier live for the whole object and serve every point.
Self::TModelUtilsSolicitacaoSalvarComoPontoColeta()
    : FCodIdentificador(TCodIdentificador::New()),
      FParametros(TModelUtilsSolicitacaoSalvarComoParametros::New())
{
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr Self::IDSolicitacaoPesquisa(int AValue)
{
    FIDSolicitacaoPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr Self::NewIdSolicitacao(int AValue)
{
    FNewIdSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr Self::Progress(iProgresso::Ptr AValue)
{
    FProgress = std::move(AValue);
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr
Self::QueryGravacao(config::iModelConnectionQuery::Ptr AQuery)
{
    FQuery.Externa(std::move(AQuery));
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr Self::AddPontoColeta()
{
    // Becomes true once the progress has been sized. Only then does the failure path hide it.
    bool mostrado = false;
    try {
        data::DataSet* pontos = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
            FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDSolicitacaoPesquisa))
                ->OpenSQL(kSQLPesquisa);
            return FQueryPesquisa->DataSet();
        });
        // With no points the method returns before touching the progress, so neither Maximo nor
        // Esconder runs.
        if (pontos->IsEmpty())
            return shared_from_this();
        // For example, with 4 points the maximum is 4, and Posicao later reports 1, 2, 3 and 4.
        solicitacao::Maximo(FProgress, pontos->RecordCount());
        mostrado = true;
        const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
        // Parameters are written through the same query as the points, which is the query
        // SalvarComo supplied.
        FParametros->QueryGravacao(FQuery.Ptr());
        int feitos = 0;
        for (pontos->First(); !pontos->Eof(); pontos->Next()) {
            // One fresh code per point, fetched before the insert. The same string goes to the
            // point row and to every parameter row of that point.
            const QString codigo = FCodIdentificador->GetCodIdentificador();
            solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
                const auto campo = [&](const char* ANome) {
                    return pontos->FieldByName(QString::fromLatin1(ANome))->Value();
                };
                FQuery->Params(QStringLiteral("IdSolicitacao"), QString::number(FNewIdSolicitacao))
                    ->Params(QStringLiteral("LocalColeta"), campo("LOCAL_COLETA"))
                    ->Params(QStringLiteral("IdMatriz"), campo("COD_MATRIZ"))
                    ->Params(QStringLiteral("IdPortaria"), campo("COD_PORTARIA"))
                    ->Params(QStringLiteral("CodIdentificador"), codigo)
                    ->Params(QStringLiteral("AddParametro"), campo("ADD_PARAMETRO"))
                    ->Params(QStringLiteral("IDFrasco"), campo("ID_FRASCO"))
                    ->Params(QStringLiteral("IdAmostra"), campo("ID_AMOSTRA"))
                    ->Params(QStringLiteral("ValorAmostra"), campo("VALOR_AMOSTRA"))
                    ->Params(QStringLiteral("Longitude"), campo("COORD_LONG"))
                    ->Params(QStringLiteral("Latitude"), campo("COORD_LAT"))
                    ->Params(QStringLiteral("IdUsuario"), usuario)
                    ->ExecuteSQL(kSQLInsert);
                // The key this very insert produced, not max(codigo).
                const int novoPonto = static_cast<int>(FQuery->LastInsertId());
                // The parameter copier is reused across points, and all four values are set on
                // each pass so none is left over from the previous point. The source point is
                // identified by its CODIGO column and the new point by the key just generated.
                FParametros
                    ->IDPontoColetaPesquisa(
                        static_cast<int>(pontos->FieldByName(QStringLiteral("CODIGO"))->AsInteger()))
                    ->IDNewSolicitacao(FNewIdSolicitacao)
                    ->IDNewPontoColeta(novoPonto)
                    ->IDNewCodIdentificador(codigo)
                    ->AddParametros();
            });
            // Counted after the point and its parameters are written. A failure stops the count
            // short.
            solicitacao::Posicao(FProgress, ++feitos);
        }
    } catch (...) {
        // When the lookup or Maximo itself fails, mostrado is still false and the progress is left
        // alone. The exception is rethrown either way.
        if (mostrado)
            solicitacao::Esconder(FProgress);
        throw;
    }
    solicitacao::Esconder(FProgress);
    return shared_from_this();
}

} // namespace tervalis::model
