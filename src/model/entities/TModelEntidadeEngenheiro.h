/*
 * Declares the engineer entity; the private constructor leaves New as the only way to make one.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeEngenheiro final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeEngenheiro";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Engenheiro";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeEngenheiro();
};

} // namespace tervalis::model
