#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Settles one receivable: the instalment marked paid, the account credited and the movement
// recorded, in one transaction. The row is then posted as already stored.
class TModelEntidadeContasReceberBaixar final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeContasReceberBaixar";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Contas.Receber.Baixar";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadeContasReceberBaixar();
    void ConfigCampos() override;
};

} // namespace tervalis::model
