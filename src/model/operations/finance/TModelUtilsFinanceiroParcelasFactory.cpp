/*
 * Gives the callers of one factory instance a shared payable and a shared receivable instalment
 * generator, built lazily, so settings or instalments one caller leaves on a generator are what
 * the next caller of that factory sees.
 */
#include "model/operations/finance/TModelUtilsFinanceiroParcelasFactory.h"

#include "model/operations/finance/TModelUtilsFinanceiroParcelasContasPagar.h"
#include "model/operations/finance/TModelUtilsFinanceiroParcelasContasReceber.h"

namespace tervalis::model {

iModelUtilsFinanceiroParcelasFactory::Ptr TModelUtilsFinanceiroParcelasFactory::New()
{
    return Ptr(new TModelUtilsFinanceiroParcelasFactory());
}

iModelUtilsFinanceiroParcelasContasPagar::Ptr TModelUtilsFinanceiroParcelasFactory::ParcelasContasPagar()
{
    // An empty pointer marks a generator not yet built.
    if (!FParcelasContasPagar)
        FParcelasContasPagar = TModelUtilsFinanceiroParcelasContasPagar::New();
    return FParcelasContasPagar;
}

iModelUtilsFinanceiroParcelasContasReceber::Ptr TModelUtilsFinanceiroParcelasFactory::ParcelasContasReceber()
{
    if (!FParcelasContasReceber)
        FParcelasContasReceber = TModelUtilsFinanceiroParcelasContasReceber::New();
    return FParcelasContasReceber;
}

} // namespace tervalis::model
