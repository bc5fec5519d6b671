#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelFormaPagamento final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelFormaPagamento";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.FormaPagamento";
    static IModelEntidade::Ptr New();

private:
    TModelFormaPagamento();
};

} // namespace tervalis::model
