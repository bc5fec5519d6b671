/*
 * Builds an entity directly from a definition the caller supplies; the definition is moved into
 * the base constructor.
 */
#include "model/entities/TModelEntidadeDefinida.h"

namespace tervalis::model {

TModelEntidadeDefinida::TModelEntidadeDefinida(TEntidadeDef aDef) : TModelEntidade(std::move(aDef)) {}

IModelEntidade::Ptr TModelEntidadeDefinida::New(TEntidadeDef aDef)
{
    return IModelEntidade::Ptr(new TModelEntidadeDefinida(std::move(aDef)));
}

} // namespace tervalis::model
