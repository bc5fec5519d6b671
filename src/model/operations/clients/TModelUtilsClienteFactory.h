#pragma once

#include "model/operations/clients/iModelUtilsCliente.h"

namespace tervalis::model {

// Each member is made on its first request and the same one returned afterwards.
class TModelUtilsClienteFactory final : public iModelUtilsClienteFactory
{
public:
    static Ptr New();
    iModelUtilsClienteSalvarComo::Ptr SalvarComo() override;
    iModelUtilsClienteExcluir::Ptr Excluir() override;

private:
    TModelUtilsClienteFactory() = default;
    iModelUtilsClienteExcluir::Ptr FExcluir;
    iModelUtilsClienteSalvarComo::Ptr FSalvarComo;
};

} // namespace tervalis::model
