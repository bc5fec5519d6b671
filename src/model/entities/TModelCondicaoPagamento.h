/*
 * Declares the payment-condition entity, which is made only through New and adjusts one joined
 * field whenever it is configured.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelCondicaoPagamento final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelCondicaoPagamento";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.CondicaoPagamento";
    static IModelEntidade::Ptr New();

private:
    TModelCondicaoPagamento();
    void ConfigCampos() override;
};

} // namespace tervalis::model
