#include "model/entities/TModelEntidadeFactory.h"

#include "model/entities/TModelCondicaoPagamento.h"
#include "model/entities/TModelContas.h"
#include "model/entities/TModelEntidadeAnalise.h"
#include "model/entities/TModelEntidadeBancos.h"
#include "model/entities/TModelEntidadeClienteEngenheiro.h"
#include "model/entities/TModelEntidadeClientes.h"
#include "model/entities/TModelEntidadeConfiguracao.h"
#include "model/entities/TModelEntidadeConsideracoes.h"
#include "model/entities/TModelEntidadeContasPagar.h"
#include "model/entities/TModelEntidadeContasPagarBaixar.h"
#include "model/entities/TModelEntidadeContasReceber.h"
#include "model/entities/TModelEntidadeContasReceberBaixar.h"
#include "model/entities/TModelEntidadeEmitente.h"
#include "model/entities/TModelEntidadeEngenheiro.h"
#include "model/entities/TModelEntidadeExpedicao.h"
#include "model/entities/TModelEntidadeExpedicaoPatrimonio.h"
#include "model/entities/TModelEntidadeExpedicaoSolicitacao.h"
#include "model/entities/TModelEntidadeFaturamento.h"
#include "model/entities/TModelEntidadeFaturamentoPontoColeta.h"
#include "model/entities/TModelEntidadeFaturamentoSolicitacao.h"
#include "model/entities/TModelEntidadeFornecedores.h"
#include "model/entities/TModelEntidadeFuncionario.h"
#include "model/entities/TModelEntidadeMatriz.h"
#include "model/entities/TModelEntidadeParametros.h"
#include "model/entities/TModelEntidadePatrimonio.h"
#include "model/entities/TModelEntidadePortaria.h"
#include "model/entities/TModelEntidadeProposta.h"
#include "model/entities/TModelEntidadeSolicitacao.h"
#include "model/entities/TModelEntidadeSolicitacaoAnalise.h"
#include "model/entities/TModelEntidadeSolicitacaoParametros.h"
#include "model/entities/TModelEntidadeSolicitacaoPontoColeta.h"
#include "model/entities/TModelEntidadeUsuario.h"
#include "model/entities/TModelFinanceiroTransacoes.h"
#include "model/entities/TModelFinanceiroTransferenciaContas.h"
#include "model/entities/TModelFormaPagamento.h"

namespace tervalis::model {

IModelEntidadeFactory::Ptr TModelEntidadeFactory::New()
{
    return Ptr(new TModelEntidadeFactory());
}

IModelEntidade::Ptr TModelEntidadeFactory::Analise()
{
    if (!FAnalise)
        FAnalise = TModelEntidadeAnalise::New();
    return FAnalise;
}

IModelEntidade::Ptr TModelEntidadeFactory::Bancos()
{
    if (!FBancos)
        FBancos = TModelEntidadeBancos::New();
    return FBancos;
}

IModelEntidade::Ptr TModelEntidadeFactory::Clientes()
{
    if (!FClientes)
        FClientes = TModelEntidadeClientes::New();
    return FClientes;
}

IModelEntidade::Ptr TModelEntidadeFactory::ClientesEngenheiro()
{
    if (!FClientesEngenheiro)
        FClientesEngenheiro = TModelEntidadeClienteEngenheiro::New();
    return FClientesEngenheiro;
}

IModelEntidade::Ptr TModelEntidadeFactory::CondicaoPagamento()
{
    if (!FCondicaoPagamento)
        FCondicaoPagamento = TModelCondicaoPagamento::New();
    return FCondicaoPagamento;
}

IModelEntidade::Ptr TModelEntidadeFactory::Configuracao()
{
    if (!FConfiguracao)
        FConfiguracao = TModelEntidadeConfiguracao::New();
    return FConfiguracao;
}

IModelEntidade::Ptr TModelEntidadeFactory::Consideracoes()
{
    if (!FConsideracoes)
        FConsideracoes = TModelEntidadeConsideracoes::New();
    return FConsideracoes;
}

IModelEntidade::Ptr TModelEntidadeFactory::Contas()
{
    if (!FContas)
        FContas = TModelContas::New();
    return FContas;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasReceber()
{
    if (!FContasReceber)
        FContasReceber = TModelEntidadeContasReceber::New();
    return FContasReceber;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasReceberBaixar()
{
    if (!FContasReceberBaixar)
        FContasReceberBaixar = TModelEntidadeContasReceberBaixar::New();
    return FContasReceberBaixar;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasPagar()
{
    if (!FContasPagar)
        FContasPagar = TModelEntidadeContasPagar::New();
    return FContasPagar;
}

IModelEntidade::Ptr TModelEntidadeFactory::ContasPagarBaixar()
{
    if (!FContasPagarBaixar)
        FContasPagarBaixar = TModelEntidadeContasPagarBaixar::New();
    return FContasPagarBaixar;
}

IModelEntidade::Ptr TModelEntidadeFactory::Emitente()
{
    if (!FEmitente)
        FEmitente = TModelEntidadeEmitente::New();
    return FEmitente;
}

IModelEntidade::Ptr TModelEntidadeFactory::Engenheiro()
{
    if (!FEngenheiro)
        FEngenheiro = TModelEntidadeEngenheiro::New();
    return FEngenheiro;
}

IModelEntidade::Ptr TModelEntidadeFactory::Expedicao()
{
    if (!FExpedicao)
        FExpedicao = TModelEntidadeExpedicao::New();
    return FExpedicao;
}

IModelEntidade::Ptr TModelEntidadeFactory::ExpedicaoPatrimonio()
{
    if (!FExpedicaoPatrimonio)
        FExpedicaoPatrimonio = TModelEntidadeExpedicaoPatrimonio::New();
    return FExpedicaoPatrimonio;
}

IModelEntidade::Ptr TModelEntidadeFactory::ExpedicaoSolicitacao()
{
    if (!FExpedicaoSolicitacao)
        FExpedicaoSolicitacao = TModelEntidadeExpedicaoSolicitacao::New();
    return FExpedicaoSolicitacao;
}

IModelEntidade::Ptr TModelEntidadeFactory::Faturamento()
{
    if (!FFaturamento)
        FFaturamento = TModelEntidadeFaturamento::New();
    return FFaturamento;
}

IModelEntidade::Ptr TModelEntidadeFactory::FaturamentoPontoColeta()
{
    if (!FFaturamentoPontoColeta)
        FFaturamentoPontoColeta = TModelEntidadeFaturamentoPontoColeta::New();
    return FFaturamentoPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::FaturamentoSolicitacao()
{
    if (!FFaturamentoSolicitacao)
        FFaturamentoSolicitacao = TModelEntidadeFaturamentoSolicitacao::New();
    return FFaturamentoSolicitacao;
}

IModelEntidade::Ptr TModelEntidadeFactory::Fornecedores()
{
    if (!FFornecedores)
        FFornecedores = TModelEntidadeFornecedores::New();
    return FFornecedores;
}

IModelEntidade::Ptr TModelEntidadeFactory::FormaPagamento()
{
    if (!FFormaPagamento)
        FFormaPagamento = TModelFormaPagamento::New();
    return FFormaPagamento;
}

IModelEntidade::Ptr TModelEntidadeFactory::Funcionario()
{
    if (!FFuncionario)
        FFuncionario = TModelEntidadeFuncionario::New();
    return FFuncionario;
}

IModelEntidade::Ptr TModelEntidadeFactory::Matriz()
{
    if (!FMatriz)
        FMatriz = TModelEntidadeMatriz::New();
    return FMatriz;
}

IModelEntidade::Ptr TModelEntidadeFactory::Patrimonio()
{
    if (!FPatrimonio)
        FPatrimonio = TModelEntidadePatrimonio::New();
    return FPatrimonio;
}

IModelEntidade::Ptr TModelEntidadeFactory::Parametro()
{
    if (!FParametro)
        FParametro = TModelEntidadeParametros::New();
    return FParametro;
}

IModelEntidade::Ptr TModelEntidadeFactory::Portaria()
{
    if (!FPortaria)
        FPortaria = TModelEntidadePortaria::New();
    return FPortaria;
}

IModelEntidade::Ptr TModelEntidadeFactory::PortariaParams()
{
    if (!FPortariaParams)
        FPortariaParams = TModelEntidadePortariaParams::New();
    return FPortariaParams;
}

IModelEntidade::Ptr TModelEntidadeFactory::Proposta()
{
    if (!FProposta)
        FProposta = TModelEntidadeProposta::New();
    return FProposta;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaConsideracao()
{
    if (!FPropostaConsideracao)
        FPropostaConsideracao = TModelEntidadePropostaConsideracao::New();
    return FPropostaConsideracao;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaPontoColeta()
{
    if (!FPropostaPontoColeta)
        FPropostaPontoColeta = TModelEntidadePropostaPontoColeta::New();
    return FPropostaPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::PropostaParametros()
{
    if (!FPropostaParametros)
        FPropostaParametros = TModelEntidadePropostaParametros::New();
    return FPropostaParametros;
}

IModelEntidade::Ptr TModelEntidadeFactory::Solicitacao()
{
    if (!FSolicitacao)
        FSolicitacao = TModelEntidadeSolicitacao::New();
    return FSolicitacao;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoAnalise()
{
    if (!FSolicitacaoAnalise)
        FSolicitacaoAnalise = TModelEntidadeSolicitacaoAnalise::New();
    return FSolicitacaoAnalise;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoPontoColeta()
{
    if (!FSolicitacaoPontoColeta)
        FSolicitacaoPontoColeta = TModelEntidadeSolicitacaoPontoColeta::New();
    return FSolicitacaoPontoColeta;
}

IModelEntidade::Ptr TModelEntidadeFactory::SolicitacaoParametros()
{
    if (!FSolicitacaoParametros)
        FSolicitacaoParametros = TModelEntidadeSolicitacaoParametros::New();
    return FSolicitacaoParametros;
}

IModelEntidade::Ptr TModelEntidadeFactory::Usuario()
{
    if (!FUsuario)
        FUsuario = TModelEntidadeUsuario::New();
    return FUsuario;
}

IModelEntidade::Ptr TModelEntidadeFactory::Transacoes()
{
    if (!FTransacoes)
        FTransacoes = TModelFinanceiroTransacoes::New();
    return FTransacoes;
}

IModelEntidade::Ptr TModelEntidadeFactory::TransferenciaContas()
{
    if (!FTransferenciaContas)
        FTransferenciaContas = TModelFinanceiroTransferenciaContas::New();
    return FTransferenciaContas;
}

} // namespace tervalis::model
