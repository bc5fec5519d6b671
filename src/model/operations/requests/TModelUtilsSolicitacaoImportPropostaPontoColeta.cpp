/*
 * Imports a commercial proposal's collection points into a request. ImportPropostaPontoColeta
 * reads the points with its own query, sizes the progress bar and runs importar inside one
 * transaction on FQuery. importar binds the parameter-copy and marking steps to that same query,
 * then locks and checks the request row. It inserts each point with a fresh identifier code and
 * copies the point's parameters under the new key. Finally it passes "S" to the marking step. The
 * progress bar is hidden on both the success and the failure path.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoImportPropostaPontoColeta.h"

#include "core/EAvisoTervalis.h"
#include "data/DataSet.h"
#include "model/codes/TCodIdentificador.h"
#include "model/entities/TModelEntidade.h"
#include "model/operations/requests/TModelUtilsSolicitacaoImportPropostaParametros.h"
#include "model/operations/requests/TModelUtilsUpdateSolicitacaoImportProposta.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoImportPropostaPontoColeta;

// Each collaborator is built once here and reused for every point and every run.
Self::TModelUtilsSolicitacaoImportPropostaPontoColeta()
    : FCodIdentificador(TCodIdentificador::New()),
      FParametros(TModelUtilsSolicitacaoImportPropostaParametros::New()),
      FMarcar(TModelUtilsUpdateSolicitacaoImportProposta::New())
{
}

iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr Self::IDPropostaPesquisa(int AValue)
{
    FIDProposta = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr Self::IDSoliticatacao(int AValue)
{
    FIDSolicitacao = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr Self::Progress(iProgresso::Ptr AValue)
{
    FProgress = std::move(AValue);
    return shared_from_this();
}

void Self::importar(data::DataSet& APontos)
{
    const QString usuario = QString::number(TModelEntidade::IdUsuarioSessao());
    const QString solicitacao = QString::number(FIDSolicitacao);
    // Bound to FQuery so that their inserts and their update run in the same transaction as the
    // point inserts.
    FParametros->QueryGravacao(FQuery.Ptr());
    FMarcar->QueryGravacao(FQuery.Ptr());
    // Checked under the request row's lock: a stale screen or a second station must not add the
    // proposal's points a second time.
    const QString proposta = solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
        FQuery->Params(QStringLiteral("Codigo"), QVariant(FIDSolicitacao))->OpenSQL(kSQLTrava);
        data::DataSet* ds = FQuery->DataSet();
        // A missing request gives an empty string, which fails the check below just as "S" would.
        // The value is trimmed, so a padded "N" still passes.
        return ds->IsEmpty() ? QString() : ds->Fields(0)->AsString().trimmed();
    });
    // Thrown outside Passo, so the warning keeps its own text without the kErroInsert prefix.
    if (proposta != u"N")
        throw core::EAvisoTervalis(kErroJaImportada, QString::fromLatin1(kClassName),
                                   QString::fromLatin1(kUnitName));
    int feitos = 0;
    for (APontos.First(); !APontos.Eof(); APontos.Next()) {
        // A new code is requested for each point and shared by the point row and all of its copied
        // parameters.
        const QString codigo = FCodIdentificador->GetCodIdentificador();
        solicitacao::Passo(kErroInsert, kClassName, kUnitName, [&] {
            const auto campo = [&](const char* ANome) {
                return APontos.FieldByName(QString::fromLatin1(ANome))->Value();
            };
            FQuery->Params(QStringLiteral("IdSolicitacao"), solicitacao)
                ->Params(QStringLiteral("LocalColeta"), campo("LOCAL_COLETA"))
                ->Params(QStringLiteral("IdMatriz"), campo("COD_MATRIZ"))
                ->Params(QStringLiteral("IdPortaria"), campo("COD_PORTARIA"))
                ->Params(QStringLiteral("CodIdentificador"), codigo)
                ->Params(QStringLiteral("AddParametro"), campo("ADD_PARAMETRO"))
                ->Params(QStringLiteral("IDFrasco"), campo("ID_FRASCO"))
                // The point's total price becomes the sample price.
                ->Params(QStringLiteral("ValorAmostra"), campo("VLR_TOTAL"))
                ->Params(QStringLiteral("IdUsuario"), usuario)
                ->ExecuteSQL(kSQLInsert);
            // The key this very insert produced, not max(codigo): another user's insert may
            // come in between.
            const int novoPonto = static_cast<int>(FQuery->LastInsertId());
            FParametros->CodIdentificador(codigo)
                ->IDPontoColetaPesquisa(
                    static_cast<int>(APontos.FieldByName(QStringLiteral("CODIGO"))->AsInteger()))
                ->IDNewPontoColeta(novoPonto)
                ->IDSoliticatacao(FIDSolicitacao)
                ->ImportPropostaParametros();
        });
        // Advances once per finished point: with 3 points the bar, sized to 3, reads 1, then 2,
        // then 3.
        solicitacao::Posicao(FProgress, ++feitos);
    }
    solicitacao::Passo(kErroInsert, kClassName, kUnitName,
                       [&] { FMarcar->IdSolicitacao(solicitacao)->Value(QStringLiteral("S"))->Update(); });
}

iModelUtilsSolicitacaoImportPropostaPontoColeta::Ptr Self::ImportPropostaPontoColeta()
{
    bool mostrado = false;
    try {
        data::DataSet* pontos = solicitacao::Passo(kErroPesquisa, kClassName, kUnitName, [&] {
            FQueryPesquisa->Params(QStringLiteral("Codigo"), QString::number(FIDProposta))
                ->OpenSQL(kSQLPesquisa);
            return FQueryPesquisa->DataSet();
        });
        // With no points the method returns before the progress bar is shown and before any lock
        // or write.
        if (pontos->IsEmpty())
            return shared_from_this();
        solicitacao::Maximo(FProgress, pontos->RecordCount());
        // Set only after Maximo shows the bar, so a failed search never hides a bar that was never
        // shown.
        mostrado = true;
        solicitacao::EmTransacao(*FQuery, [&] { importar(*pontos); });
    } catch (...) {
        // Hides the bar, then rethrows the original exception unchanged.
        if (mostrado)
            solicitacao::Esconder(FProgress);
        throw;
    }
    solicitacao::Esconder(FProgress);
    return shared_from_this();
}

} // namespace tervalis::model
