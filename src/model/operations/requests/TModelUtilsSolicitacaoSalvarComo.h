#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// The request row, its analyses, points and parameters are written by one query in one
// transaction: a failure anywhere leaves no partial copy.
class TModelUtilsSolicitacaoSalvarComo final
    : public iModelUtilsSolicitacaoSalvarComo,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoSalvarComo>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoSalvarComo";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.SalvarComo";

    static Ptr New();
    Ptr Progress(iProgresso::Ptr AValue) override;
    Ptr IDSolicitacaoPesquisa(int AValue) override;
    Ptr NewNumeroSolicitacao(const QString& AValue) override;
    Ptr SalvarComo() override;
    int IdNewSolicitacao() const override { return FIdNewSolicitacao; }

private:
    TModelUtilsSolicitacaoSalvarComo();
    solicitacao::TQueryOperacao FQuery;
    iModelUtilsSolicitacaoSalvarComoAddSolicitacao::Ptr FAddSolicitacao;
    iModelUtilsSolicitacaoSalvarComoAnalise::Ptr FAnalise;
    iModelUtilsSolicitacaoSalvarComoPontoColeta::Ptr FPontoColeta;
    iProgresso::Ptr FProgress;
    QString FNumero;
    int FIDSolicitacaoPesquisa = 0;
    int FIdNewSolicitacao = 0;
};

} // namespace tervalis::model
