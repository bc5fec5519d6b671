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

// Each member is made on its first request and the same one returned afterwards.
class iModelPesquisaFactory
{
public:
    virtual ~iModelPesquisaFactory() = default;
    virtual iModelPesquisaPtr PesquisaAnalise() = 0;
    virtual iModelPesquisaPtr PesquisaBancos() = 0;
    virtual iModelPesquisaPtr PesquisaCondicaoPagamento() = 0;
    virtual iModelPesquisaPtr PesquisaConsideracao() = 0;
    virtual iModelPesquisaPtr PesquisaContas() = 0;
    virtual iModelPesquisaPtr PesquisaCliente() = 0;
    virtual iModelPesquisaPtr PesquisaClienteEngenheiro() = 0;
    virtual iModelPesquisaPtr PesquisaEngenheiro() = 0;
    virtual iModelPesquisaPtr PesquisaFormaPagamento() = 0;
    virtual iModelPesquisaPtr PesquisaFornecedores() = 0;
    virtual iModelPesquisaPtr PesquisaFuncionario() = 0;
    virtual iModelPesquisaPtr PesquisaGenerica() = 0;
    virtual iModelPesquisaPtr PesquisaMatriz() = 0;
    virtual iModelPesquisaPtr PesquisaParametro() = 0;
    virtual iModelPesquisaPtr PesquisaPatrimonio() = 0;
    virtual iModelPesquisaPtr PesquisaPortaria() = 0;
    virtual iModelPesquisaPtr PesquisaProposta() = 0;
    virtual iModelPesquisaPtr PesquisaSolicitacao() = 0;
};

// The factory operation that serves a kind.
iModelPesquisaPtr PesquisaDoTipo(iModelPesquisaFactory& AFactory, TTipoPesquisa ATipo);

} // namespace tervalis::model
