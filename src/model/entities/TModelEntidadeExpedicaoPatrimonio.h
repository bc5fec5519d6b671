#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/expedition/iModelUtilsExpedicao.h"

#include <optional>

namespace tervalis::model {

// An item row keeps its patrimony piece marked in use (EMUSO) while it exists and has not come back.
class TModelEntidadeExpedicaoPatrimonio final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeExpedicaoPatrimonio";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Expedicao.Patrimonio";
    static IModelEntidade::Ptr New();

    Ptr Edit() override;
    Ptr Post() override;

private:
    TModelEntidadeExpedicaoPatrimonio();
    void ConfigCampos() override;
    // Frees the piece and deletes the item row in one transaction.
    void ExcluirDependentes() override;
    void marcarUso(const QString& APatrimonio, bool AEmUso);

    std::optional<QString> FPatrimonioAnterior;
    iModelUtilsPatrimonioUpdate::Ptr FPatrimonioUpdate;
};

} // namespace tervalis::model
