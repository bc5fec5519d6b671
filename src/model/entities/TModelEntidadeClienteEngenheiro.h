/*
 * Declares the client-engineer link entity; the private constructor leaves New as the only way to
 * make one, returned as an IModelEntidade pointer.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelEntidadeClienteEngenheiro final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeClienteEngenheiro";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.ClienteEngenheiro";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeClienteEngenheiro();
};

} // namespace tervalis::model
