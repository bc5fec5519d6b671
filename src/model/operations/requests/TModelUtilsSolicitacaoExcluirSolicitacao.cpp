/*
 * Deletes a request's dependent rows in one of three scopes through one shared query and one
 * transaction. The constructor builds the analysis, point and parameter steps. executar hands each
 * step the same query and request id, then runs the chosen scope's deletes inside EmTransacao.
 * Excluir, ExcluirComSolicitacao and Esvaziar differ only in the scope they pass.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirSolicitacao.h"

#include "model/operations/requests/TModelUtilsSolicitacaoExcluirAnalise.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirParametros.h"
#include "model/operations/requests/TModelUtilsSolicitacaoExcluirPontoColeta.h"

namespace tervalis::model {

TModelUtilsSolicitacaoExcluirSolicitacao::TModelUtilsSolicitacaoExcluirSolicitacao()
    : FAnalise(TModelUtilsSolicitacaoExcluirAnalise::New()),
      FPontoColeta(TModelUtilsSolicitacaoExcluirPontoColeta::New()),
      FParametros(TModelUtilsSolicitacaoExcluirParametros::New())
{
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr TModelUtilsSolicitacaoExcluirSolicitacao::New()
{
    return Ptr(new TModelUtilsSolicitacaoExcluirSolicitacao());
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr
TModelUtilsSolicitacaoExcluirSolicitacao::IdSolicitacao(const QString& AValue)
{
    FIdSolicitacao = AValue;
    return shared_from_this();
}

void TModelUtilsSolicitacaoExcluirSolicitacao::executar(Alcance AAlcance)
{
    try {
        // Every step writes through this object's query, inside its transaction.
        const auto& query = FQuery.Ptr();
        // The steps are bound before the transaction opens, so only the deletes run inside it.
        FAnalise->QueryGravacao(query)->IdSolicitacao(FIdSolicitacao);
        FPontoColeta->QueryGravacao(query)->IdSolicitacao(FIdSolicitacao);
        FParametros->QueryGravacao(query)->IdSolicitacao(FIdSolicitacao);
        solicitacao::EmTransacao(*query, [&] {
            // Esvaziar clears parameters and points but keeps the analyses and the request row.
            if (AAlcance == Alcance::Esvaziar) {
                FParametros->ExcluirIdSolicitacao();
                FPontoColeta->Excluir();
                return;
            }
            // Dependentes and Tudo remove analyses, then points, then parameters. Only Tudo also
            // removes the request row, and it does so last, after every row keyed to it.
            FAnalise->Excluir();
            FPontoColeta->Excluir();
            FParametros->ExcluirIdSolicitacao();
            if (AAlcance == Alcance::Tudo)
                query->Params(QStringLiteral("CODIGO"), FIdSolicitacao)->ExecuteSQL(kSQLSolicitacao);
        });
    } catch (const std::exception& e) {
        // A failure in any step is wrapped again, with kErro before its text.
        solicitacao::Falhar(kErro, e, kClassName, kUnitName);
    }
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr TModelUtilsSolicitacaoExcluirSolicitacao::Excluir()
{
    executar(Alcance::Dependentes);
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr
TModelUtilsSolicitacaoExcluirSolicitacao::ExcluirComSolicitacao()
{
    executar(Alcance::Tudo);
    return shared_from_this();
}

iModelUtilsSolicitacaoExcluirSolicitacao::Ptr TModelUtilsSolicitacaoExcluirSolicitacao::Esvaziar()
{
    executar(Alcance::Esvaziar);
    return shared_from_this();
}

} // namespace tervalis::model
