/*
 * Declares the settings entity; the private constructor leaves New as the only way to make one.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeConfiguracao final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeConfiguracao";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Configuracao";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeConfiguracao();
};

} // namespace tervalis::model
