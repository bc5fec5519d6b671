#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Bills. Saving a new bill generates the request's receivables, marks the request billed and stores
// the bill, in one transaction; a request already billed is refused.
class TModelEntidadeFaturamento final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelEntidadeFaturamento";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Faturamento";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelEntidadeFaturamento();
    void ConfigCampos() override;
};

} // namespace tervalis::model
