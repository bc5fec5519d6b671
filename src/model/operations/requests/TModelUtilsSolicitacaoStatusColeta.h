/*
 * Declares the updater of a request's EM_COLETA flag: its update statement, its error text, and
 * the stored code and flag.
 */
#pragma once

#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"
#include "model/operations/requests/iModelUtilsUpdateSolicitacao.h"

namespace tervalis::model {

class TModelUtilsSolicitacaoStatusColeta final
    : public iModelUtilsSolicitacaoStatusColeta,
      public std::enable_shared_from_this<TModelUtilsSolicitacaoStatusColeta>
{
public:
    static constexpr auto kClassName = "TModelUtilsSolicitacaoStatusColeta";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Update.Solicitacao.Status.Coleta";
    // Touches only rows whose codigo matches the bound code, and stamps DATA_ALTERACAO on them as
    // well.
    static inline const QString kSQL =
        QStringLiteral("update solicitacao_ensaio pc set pc.EM_COLETA      = :EmColeta,pc.DATA_ALTERACAO = "
                       ":DataAlteracao where pc.codigo   = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar o status solicitação. Retorno do servidor: ");

    static Ptr New();
    Ptr IdSolicitacao(const QString& AValue) override;
    Ptr EmColeta(bool AValue) override;
    Ptr Update() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsSolicitacaoStatusColeta() = default;
    solicitacao::TQueryOperacao FQuery;
    // Kept as text and bound as given.
    QString FIdSolicitacao{};
    // False until EmColeta is called, so Update then writes "0".
    bool FEmColeta{};
};

} // namespace tervalis::model
