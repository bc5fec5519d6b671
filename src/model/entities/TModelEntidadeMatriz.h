/*
 * Declares the cad_matriz entity, built only through New as an IModelEntidade::Ptr, with
 * kClassName and kUnitName for the base constructor.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeMatriz final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeMatriz";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Matriz";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeMatriz();
};

} // namespace tervalis::model
