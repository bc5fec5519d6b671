/*
 * Declares the account movements entity. It is built only through New, and ConfigCampos is its one
 * override of TModelEntidade.
 */
#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

class TModelFinanceiroTransacoes final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelFinanceiroTransacoes";
    static constexpr auto kUnitName = "Tervalis.Model.Entidades.Financeiro.Transacoes";
    static IModelEntidade::Ptr New();

private:
    TModelFinanceiroTransacoes();
    void ConfigCampos() override;
};

} // namespace tervalis::model
