#pragma once

#include "model/operations/finance/iModelUtilsFinanceiro.h"

namespace tervalis::model {

// Each generator is made on its first request and the same one returned afterwards.
class TModelUtilsFinanceiroParcelasFactory final : public iModelUtilsFinanceiroParcelasFactory
{
public:
    static Ptr New();
    iModelUtilsFinanceiroParcelasContasPagar::Ptr ParcelasContasPagar() override;
    iModelUtilsFinanceiroParcelasContasReceber::Ptr ParcelasContasReceber() override;

private:
    TModelUtilsFinanceiroParcelasFactory() = default;
    iModelUtilsFinanceiroParcelasContasPagar::Ptr FParcelasContasPagar;
    iModelUtilsFinanceiroParcelasContasReceber::Ptr FParcelasContasReceber;
};

} // namespace tervalis::model
