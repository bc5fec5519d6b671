/*
 * Copies one existing request under a new number: first the request row, then its analyses, then
 * its collection points with their parameters. The setters store the source code, the new number
 * and the progress sink. SalvarComo hands its own query to all three copiers and runs them inside
 * solicitacao::EmTransacao. IdNewSolicitacao then reports the key of the created row, or 0.
 */
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComo.h"

#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoAddSolicitacao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoAnalise.h"
#include "model/operations/requests/TModelUtilsSolicitacaoSalvarComoPontoColeta.h"

namespace tervalis::model {

using Self = TModelUtilsSolicitacaoSalvarComo;

Self::TModelUtilsSolicitacaoSalvarComo()
    : FAddSolicitacao(TModelUtilsSolicitacaoSalvarComoAddSolicitacao::New()),
      FAnalise(TModelUtilsSolicitacaoSalvarComoAnalise::New()),
      FPontoColeta(TModelUtilsSolicitacaoSalvarComoPontoColeta::New())
{
}

iModelUtilsSolicitacaoSalvarComo::Ptr Self::New()
{
    return Ptr(new Self());
}

iModelUtilsSolicitacaoSalvarComo::Ptr Self::Progress(iProgresso::Ptr AValue)
{
    FProgress = std::move(AValue);
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComo::Ptr Self::IDSolicitacaoPesquisa(int AValue)
{
    FIDSolicitacaoPesquisa = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComo::Ptr Self::NewNumeroSolicitacao(const QString& AValue)
{
    FNumero = AValue;
    return shared_from_this();
}

iModelUtilsSolicitacaoSalvarComo::Ptr Self::SalvarComo()
{
    // Reset first so that, if an exception escapes EmTransacao, IdNewSolicitacao reads 0 rather
    // than the key from an earlier call.
    FIdNewSolicitacao = 0;
    int novo = 0;
    const auto& query = FQuery.Ptr();
    // All three copiers write through this one query object. The wiring has to happen before
    // EmTransacao runs them.
    FAddSolicitacao->QueryGravacao(query);
    FAnalise->QueryGravacao(query);
    FPontoColeta->QueryGravacao(query);
    solicitacao::EmTransacao(*query, [&] {
        novo = FAddSolicitacao->IDSolicitacaoPesquisa(FIDSolicitacaoPesquisa)
                   ->Progress(FProgress)
                   ->NewNumeroSolicitacao(FNumero)
                   ->CriarSolicitacao();
        // CriarSolicitacao returns 0 when the source code matches no request, so no analyses or
        // points are copied.
        if (novo == 0)
            return;
        FAnalise->IDSolicitacaoPesquisa(FIDSolicitacaoPesquisa)->IDNewSolicitacao(novo)->AddAnalise();
        FPontoColeta->IDSolicitacaoPesquisa(FIDSolicitacaoPesquisa)
            ->NewIdSolicitacao(novo)
            ->Progress(FProgress)
            ->AddPontoColeta();
    });
    FIdNewSolicitacao = novo;
    return shared_from_this();
}

} // namespace tervalis::model
