/*
 * Declares the expedition status updater and its two statements: a plain update for opening and a
 * guarded one for finishing.
 */
#pragma once

#include "model/operations/expedition/iModelUtilsExpedicao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"

namespace tervalis::model {

class TModelUtilsExpedicaoStatus final : public iModelUtilsExpedicaoStatus,
                                         public std::enable_shared_from_this<TModelUtilsExpedicaoStatus>
{
public:
    static constexpr auto kClassName = "TModelUtilsExpedicaoStatus";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Expedicao.Status";
    // Used when Status is true; it also sets the return date and the return user.
    static inline const QString kSQL = QStringLiteral(
        "update expedicao_saida pc set \rpc.STATUS          = :Status,pc.DATAHORARETORNO = :DtRetorno,"
        "pc.USUARIO_RETORNO = :UsuRetorno,pc.DATA_ALTERACAO  = :DataAlteracao where pc.codigo    = :Codigo");
    // Finishing re-checks in the database, in the same statement, that every piece has come back:
    // a window opened at two stations, or a piece added meanwhile, cannot close it early.
    static inline const QString kSQLFinalizar =
        QStringLiteral("update expedicao_saida pc set pc.STATUS = :Status,pc.DATAHORARETORNO = :DtRetorno,"
                       "pc.USUARIO_RETORNO = :UsuRetorno,pc.DATA_ALTERACAO = :DataAlteracao where pc.codigo "
                       "= :Codigo and not "
                       "exists (select 1 from expedicao_patrimonio ep where ep.EXPEDICAO_SAIDA = :Codigo and "
                       "COALESCE(ep.VOLTOU, 0) = 0)");
    // Prefix for the server errors passed on to solicitacao::Falhar.
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar solicitação. Retorno do servidor: ");
    // Raised by Update when the finishing statement changed no row: either a piece is still out,
    // or the code has no expedition row.
    static inline const QString kErroPecasFora =
        QStringLiteral("A expedição não pode ser finalizada: ainda há patrimônios a retornar.");

    static Ptr New();
    Ptr CodigoExpedicao(const QString& AValue) override;
    Ptr Status(bool AValue) override;
    Ptr Update() override;

private:
    TModelUtilsExpedicaoStatus() = default;
    solicitacao::TQueryOperacao FQuery;
    QString FCodigoExpedicao;
    // False unless Status(true) was called, so an Update without a Status call finishes the
    // expedition.
    bool FStatus = false;
};

} // namespace tervalis::model
