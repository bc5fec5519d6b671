#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Receivables. Saving a new row under a term of two or more instalments generates the instalments
// instead of storing the typed row; an edited row is stored as edited.
class TModelEntidadeContasReceber final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeContasReceber";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Contas.Receber";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadeContasReceber();
    void ConfigCampos() override;
};

} // namespace tervalis::model
