#pragma once

#include "model/operations/expedition/iModelUtilsExpedicao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

// Frees the expedition's pieces, deletes its item rows, clears its request's EM_COLETA and deletes
// the expedition row, all in one transaction: a failure in any step leaves everything as it was.
class TModelUtilsExcluirExpedicao final : public iModelUtilsExcluirExpedicao,
                                          public std::enable_shared_from_this<TModelUtilsExcluirExpedicao>
{
public:
    static constexpr auto kClassName = "TModelUtilsExcluirExpedicao";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Expedicao.Excluir";
    static inline const QString kSQLItens =
        QStringLiteral("SELECT * FROM EXPEDICAO_PATRIMONIO ep WHERE ep.EXPEDICAO_SAIDA = :CODIGO");
    static inline const QString kSQLItem =
        QStringLiteral("DELETE FROM expedicao_patrimonio WHERE CODIGO = :CODIGO");
    static inline const QString kSQLExpedicao =
        QStringLiteral("DELETE FROM EXPEDICAO_SAIDA WHERE CODIGO = :CODIGO");
    static inline const QString kErroPatrimonios =
        QStringLiteral("Erro ao tentar excluir os Patrimônios. Retorno do servidor: ");
    static inline const QString kErro = QStringLiteral("Erro ao excluir a expedição. Retorno do servidor: ");

    static Ptr New();
    Ptr CodigoExpedicao(const QString& AValue) override;
    Ptr CodigoSolicitacao(const QString& AValue) override;
    Ptr Excluir() override;

private:
    TModelUtilsExcluirExpedicao() = default;

    solicitacao::TQueryOperacao FQuery;
    QString FCodigoExpedicao;
    QString FCodigoSolicitacao;
};

} // namespace tervalis::model
