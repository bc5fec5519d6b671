/*
 * Declares the step that removes a request's rows from solicitacao_analise; the request id and the
 * writing query are set through chained calls before Excluir.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoExcluirAnalise final
    : public iModelUtilsSolicitacaoExcluirAnalise,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoExcluirAnalise>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoExcluirAnalise";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Exluir.Analise";
    // :CODIGO is bound to the value given to IdSolicitacao when Excluir runs.
    static inline const QString kSQL =
        QStringLiteral("DELETE FROM solicitacao_analise where COD_SOLICITACAO = :CODIGO");
    static inline const QString kErro = QStringLiteral("Erro ao deletar as análises. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsSolicitacaoExcluirAnalise() = default;

    // Takes the query handed to QueryGravacao through Externa, so the delete runs on the caller's
    // query.
    solicitacao::TQueryOperacao FQuery;
    QString FIdSolicitacao;
};

} // namespace tervalis::model
