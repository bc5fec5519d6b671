/*
 * Declares the collection-point deletion step. It holds the stored id, the query set through
 * QueryGravacao, and a parameter-deleting helper that ExcluirPonto creates on first use.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoExcluirPontoColeta final
    : public iModelUtilsSolicitacaoExcluirPontoColeta,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoExcluirPontoColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoExcluirPontoColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Exluir.Ponto.Coleta";
    // Excluir's statement: it removes all points of the request whose code IdSolicitacao holds.
    static inline const QString kSQL =
        QStringLiteral("DELETE FROM solicitacao_ponto_coleta where COD_SOLICITACAO_ENSAIO = :CODIGO");
    // ExcluirPonto's statement: here the stored id is taken as the point's own CODIGO.
    static inline const QString kSQLPonto =
        QStringLiteral("DELETE FROM solicitacao_ponto_coleta where CODIGO = :CODIGO");
    static inline const QString kErro =
        QStringLiteral("Erro ao deletar ponto de coleta. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr ExcluirPonto() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsSolicitacaoExcluirPontoColeta() = default;

    solicitacao::TQueryOperacao FQuery;
    QString FIdSolicitacao;
    // Null until the first ExcluirPonto call.
    iModelUtilsSolicitacaoExcluirParametros::Ptr FParametros;
};

} // namespace tervalis::model
