/*
 * Declares the cad_patrimonio entity, built only through New as an IModelEntidade::Ptr, with its
 * field settings in ConfigCampos.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadePatrimonio final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadePatrimonio";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Patrimonio";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadePatrimonio();
    void ConfigCampos() override;
};

} // namespace tervalis::model
