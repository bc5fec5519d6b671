/*
 * Hands out the finance helpers. Each one is created on its first request and kept in its member,
 * so later calls on the same factory return that same object.
 */
#include "model/operations/finance/TModelUtilsFinanceiroFactory.h"

#include "model/operations/finance/TModelUtilsFinanceiroParcelasFactory.h"
#include "model/operations/finance/TModelUtilsFinanceiroTransacoes.h"
#include "model/operations/finance/TModelUtilsFinanceiroUpdateValorConta.h"
#include "model/operations/finance/TModelUtilsFinanceiroVerificacao.h"

namespace tervalis::model {

iModelUtilsFinanceiroFactory::Ptr TModelUtilsFinanceiroFactory::New()
{
    // The constructor is private, so New is the only way to get a factory.
    return Ptr(new TModelUtilsFinanceiroFactory());
}

iModelUtilsFinanceiroTransacoes::Ptr TModelUtilsFinanceiroFactory::Transacao()
{
    // The same create-once test guards every accessor below; the cached object lives as long as
    // this factory.
    if (!FTransacao)
        FTransacao = TModelUtilsFinanceiroTransacoes::New();
    return FTransacao;
}

iModelUtilsFinanceiroUpdateValorConta::Ptr TModelUtilsFinanceiroFactory::UpdateValorConta()
{
    if (!FUpdateValorConta)
        FUpdateValorConta = TModelUtilsFinanceiroUpdateValorConta::New();
    return FUpdateValorConta;
}

iModelUtilsFinanceiroContasPagar::Ptr TModelUtilsFinanceiroFactory::UpdateContasPagar()
{
    if (!FUpdateContasPagar)
        FUpdateContasPagar = TModelUtilsFinanceiroContasPagar::New();
    return FUpdateContasPagar;
}

iModelUtilsFinanceiroContasReceber::Ptr TModelUtilsFinanceiroFactory::UpdateContasReceber()
{
    if (!FUpdateContasReceber)
        FUpdateContasReceber = TModelUtilsFinanceiroContasReceber::New();
    return FUpdateContasReceber;
}

iModelUtilsFinanceiroParcelasFactory::Ptr TModelUtilsFinanceiroFactory::GerarParcelas()
{
    if (!FGerarParcelas)
        FGerarParcelas = TModelUtilsFinanceiroParcelasFactory::New();
    return FGerarParcelas;
}

} // namespace tervalis::model
