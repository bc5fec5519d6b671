/*
 * Declares the concrete report-query factory. Every interface getter is paired one to one with a
 * private shared-pointer field holding the query that getter created.
 */
#pragma once

#include "reports/queries/iQueryRelatorios.h"

namespace tervalis::reports {

// Each getter makes its report query on the first call and returns the same one afterwards.
class TQueryRelatoriosFactory final : public iQueryRelatoriosFactory
{
public:
    // The class and unit names are kept as constexpr string literals, so both have type const
    // char*.
    static constexpr auto kClassName = "TQueryRelatoriosFactory";
    static constexpr auto kUnitName = "Tervalis.Model.QryRelatorios.Factory";
    // Returns the base factory pointer, so callers depend only on the interface.
    static Ptr New();

    iQueryRelatorios::Ptr QueryCadAnalise() override;
    iQueryRelatorios::Ptr QueryCadBancos() override;
    iQueryRelatorios::Ptr QueryCadClientes() override;
    iQueryRelatorios::Ptr QueryCadClientesEngenheiro() override;
    iQueryRelatorios::Ptr QueryCadCondicaoPagamento() override;
    iQueryRelatorios::Ptr QueryCadConfiguracoes() override;
    iQueryRelatorios::Ptr QueryCadConsideracoes() override;
    iQueryRelatorios::Ptr QueryCadContas() override;
    iQueryRelatorios::Ptr QueryCadEngenheiro() override;
    iQueryRelatorios::Ptr QueryCadEmitente() override;
    iQueryRelatorios::Ptr QueryCadFormaPagamento() override;
    iQueryRelatorios::Ptr QueryCadFornecedor() override;
    iQueryRelatorios::Ptr QueryCadFuncionarios() override;
    iQueryRelatorios::Ptr QueryCadMatriz() override;
    iQueryRelatorios::Ptr QueryCadParametros() override;
    iQueryRelatorios::Ptr QueryCadPatrimonio() override;
    iQueryRelatorios::Ptr QueryCadPortaria() override;
    iQueryRelatorios::Ptr QueryCadPortariaParams() override;
    iQueryRelatorios::Ptr QueryExpedicaoSaida() override;
    iQueryRelatorios::Ptr QueryExpedicaoPatrimonio() override;
    iQueryRelatorios::Ptr QueryFinanContasPagar() override;
    iQueryRelatorios::Ptr QueryFinanContasReceber() override;
    iQueryRelatorios::Ptr QueryFinanTransferenciaContas() override;
    iQueryRelatorios::Ptr QueryFinanTransacoes() override;
    iQueryRelatorios::Ptr QueryProposta() override;
    iQueryRelatorios::Ptr QueryPropostaConsideracao() override;
    iQueryRelatorios::Ptr QueryPropostaParametro() override;
    iQueryRelatorios::Ptr QueryPropostaPontoColeta() override;
    iQueryRelatorios::Ptr QuerySolicitacao() override;
    iQueryRelatorios::Ptr QuerySolicitacaoAnalise() override;
    iQueryRelatorios::Ptr QuerySolicitacaoParametro() override;
    iQueryRelatorios::Ptr QuerySolicitacaoPontoColeta() override;

private:
    // Default construction leaves all 32 fields as empty shared pointers. The getters read that
    // emptiness as "not created yet".
    TQueryRelatoriosFactory() = default;

    // These fields are the cache: each one is set at most once while it stays non-empty, and all
    // are released when the factory is destroyed.
    iQueryRelatorios::Ptr FQueryCadAnalise;
    iQueryRelatorios::Ptr FQueryCadBancos;
    iQueryRelatorios::Ptr FQueryCadClientes;
    iQueryRelatorios::Ptr FQueryCadClientesEngenheiro;
    iQueryRelatorios::Ptr FQueryCadCondicaoPagamento;
    iQueryRelatorios::Ptr FQueryCadConfiguracoes;
    iQueryRelatorios::Ptr FQueryCadConsideracoes;
    iQueryRelatorios::Ptr FQueryCadContas;
    iQueryRelatorios::Ptr FQueryCadEngenheiro;
    iQueryRelatorios::Ptr FQueryCadEmitente;
    iQueryRelatorios::Ptr FQueryCadFormaPagamento;
    iQueryRelatorios::Ptr FQueryCadFornecedor;
    iQueryRelatorios::Ptr FQueryCadFuncionarios;
    iQueryRelatorios::Ptr FQueryCadMatriz;
    iQueryRelatorios::Ptr FQueryCadParametros;
    iQueryRelatorios::Ptr FQueryCadPatrimonio;
    iQueryRelatorios::Ptr FQueryCadPortaria;
    iQueryRelatorios::Ptr FQueryCadPortariaParams;
    iQueryRelatorios::Ptr FQueryExpedicaoSaida;
    iQueryRelatorios::Ptr FQueryExpedicaoPatrimonio;
    iQueryRelatorios::Ptr FQueryFinanContasPagar;
    iQueryRelatorios::Ptr FQueryFinanContasReceber;
    iQueryRelatorios::Ptr FQueryFinanTransferenciaContas;
    iQueryRelatorios::Ptr FQueryFinanTransacoes;
    iQueryRelatorios::Ptr FQueryProposta;
    iQueryRelatorios::Ptr FQueryPropostaConsideracao;
    iQueryRelatorios::Ptr FQueryPropostaParametro;
    iQueryRelatorios::Ptr FQueryPropostaPontoColeta;
    iQueryRelatorios::Ptr FQuerySolicitacao;
    iQueryRelatorios::Ptr FQuerySolicitacaoAnalise;
    iQueryRelatorios::Ptr FQuerySolicitacaoParametro;
    iQueryRelatorios::Ptr FQuerySolicitacaoPontoColeta;
};

} // namespace tervalis::reports
