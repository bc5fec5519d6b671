/*
 * Declares the employee entity, built only through New as an IModelEntidade::Ptr; kClassName and
 * kUnitName are passed to the base constructor.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeFuncionario final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeFuncionario";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Funcionario";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeFuncionario();
};

} // namespace tervalis::model
