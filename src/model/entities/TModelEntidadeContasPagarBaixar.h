#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Settles one payable: the instalment marked paid, the account debited and the movement recorded,
// in one transaction. The row is then posted as already stored.
class TModelEntidadeContasPagarBaixar final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeContasPagarBaixar";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Contas.Pagar.Baixar";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadeContasPagarBaixar();
    void ConfigCampos() override;
};

} // namespace tervalis::model
