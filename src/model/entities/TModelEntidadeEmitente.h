/*
 * Declares the issuer entity; the private constructor leaves New as the only way to make one.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeEmitente final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeEmitente";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Emitente";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeEmitente();
};

} // namespace tervalis::model
