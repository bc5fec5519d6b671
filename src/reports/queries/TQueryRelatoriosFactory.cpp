/*
 * Builds report queries on demand and keeps each one, so that every getter returns the same query
 * object for the life of the factory. Each getter passes its own cache field to member<T>. That
 * helper creates the concrete query through T::New() only while the field is empty, then returns
 * the stored shared pointer. The 32 getters share no state with each other, so they can be called
 * in any order. Because the query object is reused, parameters set on it through Params and its
 * open dataset carry over between callers until the query next runs.
 */
#include "reports/queries/TQueryRelatoriosFactory.h"

#include "reports/queries/TQueryRelatorios.h"

namespace tervalis::reports {

namespace {

// Takes the field by reference so that the created query is written into the factory's own member,
// not into a temporary. If T::New() hands back an empty pointer, the field stays empty and the
// next call tries again.
template <typename T> iQueryRelatorios::Ptr member(iQueryRelatorios::Ptr& AField)
{
    if (!AField)
        AField = T::New();
    // Returns a copy of the shared pointer, so the caller and the factory co-own the query. A
    // caller that keeps it holds it alive even after the factory is gone.
    return AField;
}

} // namespace

// The constructor is private, so this is the only way to get a factory. The result is typed as the
// interface pointer.
iQueryRelatoriosFactory::Ptr TQueryRelatoriosFactory::New()
{
    return Ptr(new TQueryRelatoriosFactory());
}

// Each getter from here on follows one pattern. For example, the first QueryProposta() call finds
// FQueryProposta empty, stores TQueryRelatoriosProposta::New() there and returns it. A second call
// skips creation and returns that same pointer, so any parameters already given to it are still
// set.
iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadAnalise()
{
    return member<TQueryRelatoriosCadAnalise>(FQueryCadAnalise);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadBancos()
{
    return member<TQueryRelatoriosCadBancos>(FQueryCadBancos);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadClientes()
{
    return member<TQueryRelatoriosCadClientes>(FQueryCadClientes);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadClientesEngenheiro()
{
    // Builds TQueryRelatoriosCadEgenheiro, a different type name from the
    // TQueryRelatoriosCadEngenheiro that QueryCadEngenheiro builds, and caches it in its own
    // field.
    return member<TQueryRelatoriosCadEgenheiro>(FQueryCadClientesEngenheiro);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadCondicaoPagamento()
{
    return member<TQueryRelatoriosCadCondicaoPagamento>(FQueryCadCondicaoPagamento);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadConfiguracoes()
{
    return member<TQueryRelatoriosCadConfiguracoes>(FQueryCadConfiguracoes);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadConsideracoes()
{
    return member<TQueryRelatoriosCadConsideracoes>(FQueryCadConsideracoes);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadContas()
{
    return member<TQueryRelatoriosCadContas>(FQueryCadContas);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadEngenheiro()
{
    return member<TQueryRelatoriosCadEngenheiro>(FQueryCadEngenheiro);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadEmitente()
{
    return member<TQueryRelatoriosCadEmitente>(FQueryCadEmitente);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadFormaPagamento()
{
    return member<TQueryRelatoriosCadFormaPagamento>(FQueryCadFormaPagamento);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadFornecedor()
{
    return member<TQueryRelatoriosCadFornecedor>(FQueryCadFornecedor);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadFuncionarios()
{
    return member<TQueryRelatoriosCadFuncionarios>(FQueryCadFuncionarios);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadMatriz()
{
    return member<TQueryRelatoriosCadMatriz>(FQueryCadMatriz);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadParametros()
{
    return member<TQueryRelatoriosCadParametros>(FQueryCadParametros);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadPatrimonio()
{
    return member<TQueryRelatoriosCadPatrimonio>(FQueryCadPatrimonio);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadPortaria()
{
    return member<TQueryRelatoriosCadPortaria>(FQueryCadPortaria);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryCadPortariaParams()
{
    // This getter has its own field, separate from QueryCadPortaria, so the two are created and
    // cached independently.
    return member<TQueryRelatoriosCadPortariaParams>(FQueryCadPortariaParams);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryExpedicaoSaida()
{
    return member<TQueryRelatoriosExpedicaoSaida>(FQueryExpedicaoSaida);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryExpedicaoPatrimonio()
{
    return member<TQueryRelatoriosExpedicaoPatrimonio>(FQueryExpedicaoPatrimonio);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryFinanContasPagar()
{
    return member<TQueryRelatoriosFinanContasPagar>(FQueryFinanContasPagar);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryFinanContasReceber()
{
    return member<TQueryRelatoriosFinanContasReceber>(FQueryFinanContasReceber);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryFinanTransferenciaContas()
{
    return member<TQueryRelatoriosFinanTransferenciaContas>(FQueryFinanTransferenciaContas);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryFinanTransacoes()
{
    return member<TQueryRelatoriosFinanTransacoes>(FQueryFinanTransacoes);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryProposta()
{
    return member<TQueryRelatoriosProposta>(FQueryProposta);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryPropostaConsideracao()
{
    return member<TQueryRelatoriosPropostaConsideracao>(FQueryPropostaConsideracao);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryPropostaParametro()
{
    return member<TQueryRelatoriosPropostaParametro>(FQueryPropostaParametro);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QueryPropostaPontoColeta()
{
    return member<TQueryRelatoriosPropostaPontoColeta>(FQueryPropostaPontoColeta);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QuerySolicitacao()
{
    return member<TQueryRelatoriosSolicitacao>(FQuerySolicitacao);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QuerySolicitacaoAnalise()
{
    return member<TQueryRelatoriosSolicitacaoAnalise>(FQuerySolicitacaoAnalise);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QuerySolicitacaoParametro()
{
    return member<TQueryRelatoriosSolicitacaoParametro>(FQuerySolicitacaoParametro);
}

iQueryRelatorios::Ptr TQueryRelatoriosFactory::QuerySolicitacaoPontoColeta()
{
    return member<TQueryRelatoriosSolicitacaoPontoColeta>(FQuerySolicitacaoPontoColeta);
}

} // namespace tervalis::reports
