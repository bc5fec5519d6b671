/*
 * Declares the parameter-deleting step with two scopes that share one stored id and one query;
 * failures from either scope come out with the same kErro prefix and the same class and unit
 * names.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoExcluirParametros final
    : public iModelUtilsSolicitacaoExcluirParametros,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoExcluirParametros>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoExcluirParametros";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Exluir.Parametros";
    // Used by Excluir; the single-point deletion in ExcluirPontoColeta calls it before it deletes
    // the point row itself.
    static inline const QString kSQLPonto =
        QStringLiteral("DELETE FROM solicitacao_parametro where COD_SOLICITACAO_PONTO_COLETA = :CODIGO");
    // Used by ExcluirIdSolicitacao, which the request deletion calls.
    static inline const QString kSQLSolicitacao =
        QStringLiteral("DELETE FROM solicitacao_parametro where COD_SOLICITACAO_ENSAIO = :CODIGO");
    static inline const QString kErro =
        QStringLiteral("Erro ao deletar os parâmetros. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr ExcluirIdSolicitacao() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsSolicitacaoExcluirParametros() = default;

    solicitacao::TQueryOperacao FQuery;
    QString FIdSolicitacao;
};

} // namespace tervalis::model
