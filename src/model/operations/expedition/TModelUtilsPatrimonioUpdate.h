/*
 * Declares the patrimony flag updater and its single statement.
 */
#pragma once

#include "model/operations/expedition/iModelUtilsExpedicao.h"
#include "model/operations/requests/TModelUtilsSolicitacaoComum.h"

namespace tervalis::model {

class TModelUtilsPatrimonioUpdate final : public iModelUtilsPatrimonioUpdate,
                                          public std::enable_shared_from_this<TModelUtilsPatrimonioUpdate>
{
public:
    static constexpr auto kClassName = "TModelUtilsPatrimonioUpdate";
    static constexpr auto kUnitName = "Tervalis.Model.Utils.Patrimonio";
    // Matches by CODIGO alone, whatever the current EMUSO; kSQLTomarPatrimonio is the form that
    // takes a piece only while it is free.
    static inline const QString kSQL =
        QStringLiteral("UPDATE cad_patrimonio SET EMUSO          = :EmUso,DATA_ALTERACAO = :DataAlteracao "
                       "WHERE CODIGO   = :Codigo");
    static inline const QString kErro =
        QStringLiteral("Erro ao atualizar o patrimônio. Retorno do servidor: ");

    static Ptr New();
    Ptr IdPatrimonio(const QString& AValue) override;
    Ptr UsoPatrimonio(bool AValue) override;
    Ptr Update() override;
    Ptr QueryGravacao(config::iModelConnectionQuery::Ptr AQuery) override;

private:
    TModelUtilsPatrimonioUpdate() = default;
    solicitacao::TQueryOperacao FQuery;
    QString FIdPatrimonio;
    // False unless UsoPatrimonio(true) was called, so a bare Update frees the piece.
    bool FUso = false;
};

} // namespace tervalis::model
