/*
 * Declares the user entity: a final TModelEntidade with no overrides, created only through New
 * because the constructor is private.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeUsuario final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeUsuario";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Usuario";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeUsuario();
};

} // namespace tervalis::model
