#pragma once

#include "model/operations/finance/iModelUtilsFinanceiro.h"

namespace tervalis::model {

// Each member is made on its first request and the same one returned afterwards; the entities take
// a new factory for every movement or generation.
class TModelUtilsFinanceiroFactory final : public iModelUtilsFinanceiroFactory
{
public:
    static Ptr New();
    iModelUtilsFinanceiroTransacoes::Ptr Transacao() override;
    iModelUtilsFinanceiroUpdateValorConta::Ptr UpdateValorConta() override;
    iModelUtilsFinanceiroContasPagar::Ptr UpdateContasPagar() override;
    iModelUtilsFinanceiroContasReceber::Ptr UpdateContasReceber() override;
    iModelUtilsFinanceiroParcelasFactory::Ptr GerarParcelas() override;

private:
    TModelUtilsFinanceiroFactory() = default;
    iModelUtilsFinanceiroTransacoes::Ptr FTransacao;
    iModelUtilsFinanceiroUpdateValorConta::Ptr FUpdateValorConta;
    iModelUtilsFinanceiroContasPagar::Ptr FUpdateContasPagar;
    iModelUtilsFinanceiroContasReceber::Ptr FUpdateContasReceber;
    iModelUtilsFinanceiroParcelasFactory::Ptr FGerarParcelas;
};

} // namespace tervalis::model
