/*
 * Declares the updater of a request's FINANCEIRO column: its update statement, its error text, and
 * the stored code and status.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoStatusFinanceiro final
    : public iModelUtilsSolicitacaoStatusFinanceiro,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoStatusFinanceiro>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoStatusFinanceiro";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Update.Solicitacao.Status.Financeiro";
    // Matches rows by codigo and also stamps DATA_ALTERACAO, like the collection-status update.
    static inline const QString kSQL =
        QStringLiteral("update solicitacao_ensaio pc set pc.FINANCEIRO     = :Financeiro,pc.DATA_ALTERACAO = "
                       ":DataAlteracao where pc.codigo   = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar o status do financeiro na solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Status(const QString& AValue) override;
    Ptr Update() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsSolicitacaoStatusFinanceiro() = default;
    solicitacao::TQueryOperacao FQuery;
    QString FIdSolicitacao{};
    // Written exactly as given. It stays empty until Status is called.
    QString FStatus{};
};

} // namespace tervalis::model
