#pragma once

#include "model/entities/TModelEntidade.h"

namespace tervalis::model {

// Transfers between accounts: the debit, the credit and the transfer row in one transaction.
class TModelFinanceiroTransferenciaContas final : public TModelEntidade
{
public:
    static constexpr auto kClassName = "TModelFinanceiroTransferenciaContas";
    static constexpr auto kUnitName = "Tervalis.Model.Entidades.Financeiro.Transferencia.Contas";
    static IModelEntidade::Ptr New();
    Ptr Post() override;

private:
    TModelFinanceiroTransferenciaContas();
    void ConfigCampos() override;
};

} // namespace tervalis::model
