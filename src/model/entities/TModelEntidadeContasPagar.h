#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Payables. Saving a new row under a term of two or more instalments generates the instalments
// instead of storing the typed row; an edited row is stored as edited.
class TModelEntidadeContasPagar final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeContasPagar";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Contas.Pagar";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadeContasPagar();
    void ConfigCampos() override;
};

} // namespace tervalis::model
