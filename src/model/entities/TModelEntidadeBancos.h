/*
 * Declares the bank entity; the private constructor leaves New as the only way to make one.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeBancos final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeBancos";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Bancos";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeBancos();
};

} // namespace tervalis::model
