#pragma once

#include "model/search/iModelPesquisa.h"

namespace tervalis::model {

class TModelPesquisaFactory final : public iModelPesquisaFactory
{
public:
    static iModelPesquisaFactoryPtr New();

    iModelPesquisaPtr PesquisaAnalise() override;
    iModelPesquisaPtr PesquisaBancos() override;
    iModelPesquisaPtr PesquisaCondicaoPagamento() override;
    iModelPesquisaPtr PesquisaConsideracao() override;
    iModelPesquisaPtr PesquisaContas() override;
    iModelPesquisaPtr PesquisaCliente() override;
    iModelPesquisaPtr PesquisaClienteEngenheiro() override;
    iModelPesquisaPtr PesquisaEngenheiro() override;
    iModelPesquisaPtr PesquisaFormaPagamento() override;
    iModelPesquisaPtr PesquisaFornecedores() override;
    iModelPesquisaPtr PesquisaFuncionario() override;
    iModelPesquisaPtr PesquisaGenerica() override;
    iModelPesquisaPtr PesquisaMatriz() override;
    iModelPesquisaPtr PesquisaParametro() override;
    iModelPesquisaPtr PesquisaPatrimonio() override;
    iModelPesquisaPtr PesquisaPortaria() override;
    iModelPesquisaPtr PesquisaProposta() override;
    iModelPesquisaPtr PesquisaSolicitacao() override;

private:
    TModelPesquisaFactory() = default;

    iModelPesquisaPtr FPesquisaAnalise;
    iModelPesquisaPtr FPesquisaBancos;
    iModelPesquisaPtr FPesquisaCondicaoPagamento;
    iModelPesquisaPtr FPesquisaConsideracao;
    iModelPesquisaPtr FPesquisaContas;
    iModelPesquisaPtr FPesquisaCliente;
    iModelPesquisaPtr FPesquisaClienteEngenheiro;
    iModelPesquisaPtr FPesquisaEngenheiro;
    iModelPesquisaPtr FPesquisaFormaPagamento;
    iModelPesquisaPtr FPesquisaFornecedores;
    iModelPesquisaPtr FPesquisaFuncionario;
    iModelPesquisaPtr FPesquisaGenerica;
    iModelPesquisaPtr FPesquisaMatriz;
    iModelPesquisaPtr FPesquisaParametro;
    iModelPesquisaPtr FPesquisaPatrimonio;
    iModelPesquisaPtr FPesquisaPortaria;
    iModelPesquisaPtr FPesquisaProposta;
    iModelPesquisaPtr FPesquisaSolicitacao;
};

} // namespace tervalis::model
