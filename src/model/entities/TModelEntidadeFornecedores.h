/*
 * Declares the supplier entity, built only through New as an IModelEntidade::Ptr; kClassName and
 * kUnitName are passed to the base constructor.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeFornecedores final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeFornecedores";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Fornecedores";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeFornecedores();
};

} // namespace tervalis::model
