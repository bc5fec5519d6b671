#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// An entity that is nothing but its definition (table, two SELECTs, Post form): the registry row
// of its screen declares it, no class of its own is needed.
class TModelEntidadeDefinida final : public TModelEntidade
{
public:
    static IModelEntidade::Ptr New(TEntidadeDef aDef);

private:
    explicit TModelEntidadeDefinida(TEntidadeDef aDef);
};

} // namespace tervalis::model
