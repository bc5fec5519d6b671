/*
 * Declares the analysis entity; its constructor is private, so instances come only from New as
 * IModelEntidade pointers.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeAnalise final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeAnalise";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Analise";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeAnalise();
};

} // namespace tervalis::model
