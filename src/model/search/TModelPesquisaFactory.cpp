#include "model/search/TModelPesquisaFactory.h"

#include "model/search/TModelPesquisaModelos.h"

namespace tervalis::model {

iModelPesquisaFactoryPtr TModelPesquisaFactory::New()
{
    return std::shared_ptr<TModelPesquisaFactory>(new TModelPesquisaFactory());
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaAnalise()
{
    if (!FPesquisaAnalise)
        FPesquisaAnalise = TModelPesquisaAnalise::New();
    return FPesquisaAnalise;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaBancos()
{
    if (!FPesquisaBancos)
        FPesquisaBancos = TModelPesquisaBancos::New();
    return FPesquisaBancos;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaCondicaoPagamento()
{
    if (!FPesquisaCondicaoPagamento)
        FPesquisaCondicaoPagamento = TModelPesquisaCondicaoPagamento::New();
    return FPesquisaCondicaoPagamento;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaConsideracao()
{
    if (!FPesquisaConsideracao)
        FPesquisaConsideracao = TModelPesquisaConsideracao::New();
    return FPesquisaConsideracao;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaContas()
{
    if (!FPesquisaContas)
        FPesquisaContas = TModelPesquisaContas::New();
    return FPesquisaContas;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaCliente()
{
    if (!FPesquisaCliente)
        FPesquisaCliente = TModelPesquisaClientes::New();
    return FPesquisaCliente;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaClienteEngenheiro()
{
    if (!FPesquisaClienteEngenheiro)
        FPesquisaClienteEngenheiro = TModelPesquisaClientesEngenheiro::New();
    return FPesquisaClienteEngenheiro;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaEngenheiro()
{
    if (!FPesquisaEngenheiro)
        FPesquisaEngenheiro = TModelPesquisaEngenheiro::New();
    return FPesquisaEngenheiro;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaFormaPagamento()
{
    if (!FPesquisaFormaPagamento)
        FPesquisaFormaPagamento = TModelPesquisaFormaPagamento::New();
    return FPesquisaFormaPagamento;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaFornecedores()
{
    if (!FPesquisaFornecedores)
        FPesquisaFornecedores = TModelPesquisaFornecedores::New();
    return FPesquisaFornecedores;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaFuncionario()
{
    if (!FPesquisaFuncionario)
        FPesquisaFuncionario = TModelPesquisaFuncionario::New();
    return FPesquisaFuncionario;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaGenerica()
{
    if (!FPesquisaGenerica)
        FPesquisaGenerica = TModelPesquisaGenerica::New();
    return FPesquisaGenerica;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaMatriz()
{
    if (!FPesquisaMatriz)
        FPesquisaMatriz = TModelPesquisaMatriz::New();
    return FPesquisaMatriz;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaParametro()
{
    if (!FPesquisaParametro)
        FPesquisaParametro = TModelPesquisaParametro::New();
    return FPesquisaParametro;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaPatrimonio()
{
    if (!FPesquisaPatrimonio)
        FPesquisaPatrimonio = TModelPesquisaPatrimonio::New();
    return FPesquisaPatrimonio;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaPortaria()
{
    if (!FPesquisaPortaria)
        FPesquisaPortaria = TModelPesquisaPortaria::New();
    return FPesquisaPortaria;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaProposta()
{
    if (!FPesquisaProposta)
        FPesquisaProposta = TModelPesquisaProposta::New();
    return FPesquisaProposta;
}

iModelPesquisaPtr TModelPesquisaFactory::PesquisaSolicitacao()
{
    if (!FPesquisaSolicitacao)
        FPesquisaSolicitacao = TModelPesquisaSolicitacao::New();
    return FPesquisaSolicitacao;
}

iModelPesquisaPtr PesquisaDoTipo(iModelPesquisaFactory& AFactory, TTipoPesquisa ATipo)
{
    switch (ATipo) {
    case TTipoPesquisa::PAnalise:
        return AFactory.PesquisaAnalise();
    case TTipoPesquisa::PBancos:
        return AFactory.PesquisaBancos();
    case TTipoPesquisa::PClientes:
        return AFactory.PesquisaCliente();
    case TTipoPesquisa::PClientesEngenheiro:
        return AFactory.PesquisaClienteEngenheiro();
    case TTipoPesquisa::PCondicaoPagamento:
        return AFactory.PesquisaCondicaoPagamento();
    case TTipoPesquisa::PConsideracao:
        return AFactory.PesquisaConsideracao();
    case TTipoPesquisa::PContas:
        return AFactory.PesquisaContas();
    case TTipoPesquisa::PEngenheiro:
        return AFactory.PesquisaEngenheiro();
    case TTipoPesquisa::PFormaPagamento:
        return AFactory.PesquisaFormaPagamento();
    case TTipoPesquisa::PFornecedores:
        return AFactory.PesquisaFornecedores();
    case TTipoPesquisa::PFuncionarios:
        return AFactory.PesquisaFuncionario();
    case TTipoPesquisa::PGenerica:
        return AFactory.PesquisaGenerica();
    case TTipoPesquisa::PMatriz:
        return AFactory.PesquisaMatriz();
    case TTipoPesquisa::PParametro:
        return AFactory.PesquisaParametro();
    case TTipoPesquisa::PPatrimonio:
        return AFactory.PesquisaPatrimonio();
    case TTipoPesquisa::PPortaria:
        return AFactory.PesquisaPortaria();
    case TTipoPesquisa::PProposta:
        return AFactory.PesquisaProposta();
    case TTipoPesquisa::PSolicitacao:
        return AFactory.PesquisaSolicitacao();
    }
    return nullptr;
}

} // namespace tervalis::model
