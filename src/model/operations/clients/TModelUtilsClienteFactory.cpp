/*
 * Hands out the client operations from one factory. Each operation is created lazily and the same
 * instance is returned to every later caller. An id set on it by one caller therefore stays until
 * someone sets another.
 */
#include "model/operations/clients/TModelUtilsClienteFactory.h"

#include "model/operations/clients/TModelUtilsClienteExcluir.h"
#include "model/operations/clients/TModelUtilsClienteSalvarComo.h"

namespace tervalis::model {

iModelUtilsClienteFactory::Ptr TModelUtilsClienteFactory::New()
{
    return Ptr(new TModelUtilsClienteFactory());
}

iModelUtilsClienteSalvarComo::Ptr TModelUtilsClienteFactory::SalvarComo()
{
    // The null check alone decides creation, so the instance is made at most once per factory.
    if (!FSalvarComo)
        FSalvarComo = TModelUtilsClienteSalvarComo::New();
    return FSalvarComo;
}

iModelUtilsClienteExcluir::Ptr TModelUtilsClienteFactory::Excluir()
{
    if (!FExcluir)
        FExcluir = TModelUtilsClienteExcluir::New();
    return FExcluir;
}

} // namespace tervalis::model
