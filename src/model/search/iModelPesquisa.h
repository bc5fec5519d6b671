#pragma once

#include "model/search/TTipoPesquisa.h"

#include <QString>

#include <memory>

namespace tervalis::data {
class DataSet;
}

namespace tervalis::model {

class TDataSource;

class iModelPesquisa;
using iModelPesquisaPtr = std::shared_ptr<iModelPesquisa>;

// One registry's search: a query whose rows carry CODIGO and NOME and optionally DESCRICAO,
// Campo1..Campo3 and Id (column names matched without regard to case).
class iModelPesquisa
{
public:
    virtual ~iModelPesquisa() = default;
    // With parameters given: as OpenParams; without: the unfiltered listing.
    virtual iModelPesquisaPtr Open() = 0;
    // Runs the filtered search with the parameters given since the last search; none given: nothing.
    virtual iModelPesquisaPtr OpenParams() = 0;
    virtual iModelPesquisaPtr DataSet(TDataSource& ADataSource) = 0;
    virtual data::DataSet* DataSet() = 0;
    // Names are matched to the statement's placeholders without regard to case; one value per name
    // and search.
    virtual iModelPesquisaPtr Params(const QString& AParam, const QString& AValue) = 0;
    virtual bool VerificaParams() = 0;
};

class iModelPesquisaFactory;
using iModelPesquisaFactoryPtr = std::shared_ptr<iModelPesquisaFactory>;

// Each search is made on its first request and the same one returned afterwards. What a kind is
// made of comes from the registry row that lists it (TModelTelas).
class iModelPesquisaFactory
{
public:
    virtual ~iModelPesquisaFactory() = default;
    virtual iModelPesquisaPtr Pesquisa(TTipoPesquisa ATipo) = 0;

    // The searches under their usual names.
    iModelPesquisaPtr PesquisaAnalise() { return Pesquisa(TTipoPesquisa::PAnalise); }
    iModelPesquisaPtr PesquisaBancos() { return Pesquisa(TTipoPesquisa::PBancos); }
    iModelPesquisaPtr PesquisaCondicaoPagamento() { return Pesquisa(TTipoPesquisa::PCondicaoPagamento); }
    iModelPesquisaPtr PesquisaConsideracao() { return Pesquisa(TTipoPesquisa::PConsideracao); }
    iModelPesquisaPtr PesquisaContas() { return Pesquisa(TTipoPesquisa::PContas); }
    iModelPesquisaPtr PesquisaCliente() { return Pesquisa(TTipoPesquisa::PClientes); }
    iModelPesquisaPtr PesquisaClienteEngenheiro() { return Pesquisa(TTipoPesquisa::PClientesEngenheiro); }
    iModelPesquisaPtr PesquisaEngenheiro() { return Pesquisa(TTipoPesquisa::PEngenheiro); }
    iModelPesquisaPtr PesquisaFormaPagamento() { return Pesquisa(TTipoPesquisa::PFormaPagamento); }
    iModelPesquisaPtr PesquisaFornecedores() { return Pesquisa(TTipoPesquisa::PFornecedores); }
    iModelPesquisaPtr PesquisaFuncionario() { return Pesquisa(TTipoPesquisa::PFuncionarios); }
    iModelPesquisaPtr PesquisaGenerica() { return Pesquisa(TTipoPesquisa::PGenerica); }
    iModelPesquisaPtr PesquisaMatriz() { return Pesquisa(TTipoPesquisa::PMatriz); }
    iModelPesquisaPtr PesquisaParametro() { return Pesquisa(TTipoPesquisa::PParametro); }
    iModelPesquisaPtr PesquisaPatrimonio() { return Pesquisa(TTipoPesquisa::PPatrimonio); }
    iModelPesquisaPtr PesquisaPortaria() { return Pesquisa(TTipoPesquisa::PPortaria); }
    iModelPesquisaPtr PesquisaProposta() { return Pesquisa(TTipoPesquisa::PProposta); }
    iModelPesquisaPtr PesquisaSolicitacao() { return Pesquisa(TTipoPesquisa::PSolicitacao); }
};

// The factory operation that serves a kind.
iModelPesquisaPtr PesquisaDoTipo(iModelPesquisaFactory& AFactory, TTipoPesquisa ATipo);

} // namespace tervalis::model
