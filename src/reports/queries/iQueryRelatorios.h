#pragma once

#include <QString>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::reports {

// A report query: collects named parameters and, asked for its dataset, runs its fixed SELECT and
// hands back the open result. It never writes.
class iQueryRelatorios
{
public:
    using Ptr = std::shared_ptr<iQueryRelatorios>;
    virtual ~iQueryRelatorios() = default;

    // Runs the statement; the dataset stays owned by the report query.
    virtual data::DataSet* DataSet() = 0;
    // A name already given since the last run raises ExceptionTervalis.
    virtual Ptr Params(const QString& AParam, const QString& AValue) = 0;
};

// One report query per kind, made on the first call of its getter and the same one returned after.
class iQueryRelatoriosFactory
{
public:
    using Ptr = std::shared_ptr<iQueryRelatoriosFactory>;
    virtual ~iQueryRelatoriosFactory() = default;

    virtual iQueryRelatorios::Ptr QueryCadAnalise() = 0;
    virtual iQueryRelatorios::Ptr QueryCadBancos() = 0;
    virtual iQueryRelatorios::Ptr QueryCadClientes() = 0;
    virtual iQueryRelatorios::Ptr QueryCadClientesEngenheiro() = 0;
    virtual iQueryRelatorios::Ptr QueryCadCondicaoPagamento() = 0;
    virtual iQueryRelatorios::Ptr QueryCadConfiguracoes() = 0;
    virtual iQueryRelatorios::Ptr QueryCadConsideracoes() = 0;
    virtual iQueryRelatorios::Ptr QueryCadContas() = 0;
    virtual iQueryRelatorios::Ptr QueryCadEngenheiro() = 0;
    virtual iQueryRelatorios::Ptr QueryCadEmitente() = 0;
    virtual iQueryRelatorios::Ptr QueryCadFormaPagamento() = 0;
    virtual iQueryRelatorios::Ptr QueryCadFornecedor() = 0;
    virtual iQueryRelatorios::Ptr QueryCadFuncionarios() = 0;
    virtual iQueryRelatorios::Ptr QueryCadMatriz() = 0;
    virtual iQueryRelatorios::Ptr QueryCadParametros() = 0;
    virtual iQueryRelatorios::Ptr QueryCadPatrimonio() = 0;
    virtual iQueryRelatorios::Ptr QueryCadPortaria() = 0;
    virtual iQueryRelatorios::Ptr QueryCadPortariaParams() = 0;
    virtual iQueryRelatorios::Ptr QueryExpedicaoSaida() = 0;
    virtual iQueryRelatorios::Ptr QueryExpedicaoPatrimonio() = 0;
    virtual iQueryRelatorios::Ptr QueryFinanContasPagar() = 0;
    virtual iQueryRelatorios::Ptr QueryFinanContasReceber() = 0;
    virtual iQueryRelatorios::Ptr QueryFinanTransferenciaContas() = 0;
    virtual iQueryRelatorios::Ptr QueryFinanTransacoes() = 0;
    virtual iQueryRelatorios::Ptr QueryProposta() = 0;
    virtual iQueryRelatorios::Ptr QueryPropostaConsideracao() = 0;
    virtual iQueryRelatorios::Ptr QueryPropostaParametro() = 0;
    virtual iQueryRelatorios::Ptr QueryPropostaPontoColeta() = 0;
    virtual iQueryRelatorios::Ptr QuerySolicitacao() = 0;
    virtual iQueryRelatorios::Ptr QuerySolicitacaoAnalise() = 0;
    virtual iQueryRelatorios::Ptr QuerySolicitacaoParametro() = 0;
    virtual iQueryRelatorios::Ptr QuerySolicitacaoPontoColeta() = 0;
};

// A getter of the factory, so that tables can name which query feeds which dataset.
using QueryRelatoriosGetter = iQueryRelatorios::Ptr (iQueryRelatoriosFactory::*)();

} // namespace tervalis::reports
