/*
 * Declares the considerations entity; the private constructor leaves New as the only way to make
 * one.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeConsideracoes final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeConsideracoes";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Consideracoes";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeConsideracoes();
};

} // namespace tervalis::model
