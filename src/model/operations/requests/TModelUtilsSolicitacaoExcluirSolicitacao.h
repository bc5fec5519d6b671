/*
 * Declares the request-deletion operation, which composes the analysis, point and parameter steps
 * over one query. The three public deletions differ only in which Alcance they pass to executar.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsSolicitacao.h"

namespace tervalis::model {

// The request's dependants go in one transaction: a failure in any step leaves all of them.
class TModelUtilsSolicitacaoExcluirSolicitacao final
    : public iModelUtilsSolicitacaoExcluirSolicitacao,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoExcluirSolicitacao>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoExcluirSolicitacao";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Solicitacao.Exluir.Solicitacao";
    // Runs only in the Tudo scope, after the dependants have been deleted.
    static inline const QString kSQLSolicitacao =
        QStringLiteral("DELETE FROM solicitacao_ensaio where CODIGO = :CODIGO");
    static inline const QString kErro = QStringLiteral("Erro ao deletar solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr Excluir() override;
    Ptr ExcluirComSolicitacao() override;
    Ptr Esvaziar() override;

private:
    TModelUtilsSolicitacaoExcluirSolicitacao();
    // Dependentes removes analyses, points and parameters. Tudo removes those plus the request
    // row. Esvaziar removes parameters and points only.
    enum class Alcance { Dependentes, Tudo, Esvaziar };
    void executar(Alcance AAlcance);

    // The one query that executar binds every step to.
    solicitacao::TQueryOperacao FQuery;
    iModelUtilsSolicitacaoExcluirAnalise::Ptr FAnalise;
    iModelUtilsSolicitacaoExcluirPontoColeta::Ptr FPontoColeta;
    iModelUtilsSolicitacaoExcluirParametros::Ptr FParametros;
    QString FIdSolicitacao;
};

} // namespace tervalis::model
