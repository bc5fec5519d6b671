/*
 * Declares the client entity. It adds a label for the NOME_LISTA column and a delete cascade, and
 * keeps the helper that runs that cascade.
 */
#pragma once

#include "model/entities/TModelEntidade.h"
#include "model/operations/clients/iModelUtilsCliente.h"

namespace tervalis::model {

class TModelEntidadeClientes final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeClientes";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Clientes";
    static IModelEntidade::Ptr New();

private:
    TModelEntidadeClientes();
    void ConfigCampos() override;
    // The client's engineer links go before the client row.
    void ExcluirDependentes() override;

    // Created by the first cascade that has a stored row to clear, then reused by later deletes.
    iModelUtilsClienteExcluir::Ptr FExcluir;
};

} // namespace tervalis::model
