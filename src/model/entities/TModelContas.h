#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelContas final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelContas";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Contas";
    static IModelEntidade::Ptr New();

    // A new account without a current balance starts with its opening balance.
    Ptr Post() override;

private:
    TModelContas();
    void ConfigCampos() override;
};

} // namespace tervalis::model
