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
    static inline const QString kSQL = QStringLiteral(
        "update expedicao_saida pc set \rpc.STATUS          = :Status,pc.DATAHORARETORNO = :DtRetorno,"
        "pc.USUARIO_RETORNO = :UsuRetorno,pc.DATA_ALTERACAO  = :DataAlteracao where pc.codigo    = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr CodigoExpedicao(const QString& AValue) override;
    Ptr Status(bool AValue) override;
    Ptr Update() override;

private:
    TModelUtilsExpedicaoStatus() = default;
    solicitacao::TQueryOperacao FQuery;
    QString FCodigoExpedicao;
    bool FStatus = false;
};

} // namespace tervalis::model
