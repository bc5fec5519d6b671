/*
 * Declares the collection-point status update. It holds the statement, the error prefix, the point
 * code and the value. Execution goes through a TQueryOperacao, on its own query unless
 * QueryGravacao supplied one.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

class TModelUtilsUpdateSolicitacaoStatusPontoColeta final
    : public iModelUtilsUpdateSolicitacaoStatusPontoColeta,
      public std::enable_shared_from_this<TModelUtilsUpdateSolicitacaoStatusPontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsUpdateSolicitacaoStatusPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Update.Solicitacao.Status.Ponto.Coleta";
    // Binds AddParametro and Codigo, the names used in UpdatePontoColeta. The statement does not
    // touch DATA_ALTERACAO.
    static inline const QString kSQL =
        QStringLiteral("update solicitacao_ponto_coleta pc set pc.add_parametro  = :AddParametro where "
                       "pc.codigo   = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar o status do ponto de coleta na solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IDPontoColeta(int AValue) override;
    Ptr UpdateValue(const QString& AValue) override;
    Ptr UpdatePontoColeta() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    // Private; New is the only way in, so every instance is owned by a shared_ptr.
    TModelUtilsUpdateSolicitacaoStatusPontoColeta() = default;
    solicitacao::TQueryOperacao FQuery;
    // 0 until IDPontoColeta is called.
    int FIDPontoColeta{};
    QString FUpdateValue{};
};

} // namespace tervalis::model
