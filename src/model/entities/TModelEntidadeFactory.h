#pragma once

#include "model/entities/IModelEntidadeFactory.h"

namespace tervalis::model {

// One member per entity, each made on its first request and the same one returned afterwards.
class TModelEntidadeFactory final : public IModelEntidadeFactory
{
public:
    static constexpr auto kClassName = "TModelEntidadeFactory";
    static constexpr auto kUnitName = "Tervalis.Model.Entidade.Factory";
    static Ptr New();

    IModelEntidade::Ptr Analise() override;
    IModelEntidade::Ptr Bancos() override;
    IModelEntidade::Ptr Clientes() override;
    IModelEntidade::Ptr ClientesEngenheiro() override;
    IModelEntidade::Ptr CondicaoPagamento() override;
    IModelEntidade::Ptr Configuracao() override;
    IModelEntidade::Ptr Consideracoes() override;
    IModelEntidade::Ptr Contas() override;
    IModelEntidade::Ptr ContasReceber() override;
    IModelEntidade::Ptr ContasReceberBaixar() override;
    IModelEntidade::Ptr ContasPagar() override;
    IModelEntidade::Ptr ContasPagarBaixar() override;
    IModelEntidade::Ptr Emitente() override;
    IModelEntidade::Ptr Engenheiro() override;
    IModelEntidade::Ptr Expedicao() override;
    IModelEntidade::Ptr ExpedicaoPatrimonio() override;
    IModelEntidade::Ptr ExpedicaoSolicitacao() override;
    IModelEntidade::Ptr Faturamento() override;
    IModelEntidade::Ptr FaturamentoPontoColeta() override;
    IModelEntidade::Ptr FaturamentoSolicitacao() override;
    IModelEntidade::Ptr Fornecedores() override;
    IModelEntidade::Ptr FormaPagamento() override;
    IModelEntidade::Ptr Funcionario() override;
    IModelEntidade::Ptr Matriz() override;
    IModelEntidade::Ptr Patrimonio() override;
    IModelEntidade::Ptr Parametro() override;
    IModelEntidade::Ptr Portaria() override;
    IModelEntidade::Ptr PortariaParams() override;
    IModelEntidade::Ptr Proposta() override;
    IModelEntidade::Ptr PropostaConsideracao() override;
    IModelEntidade::Ptr PropostaPontoColeta() override;
    IModelEntidade::Ptr PropostaParametros() override;
    IModelEntidade::Ptr Solicitacao() override;
    IModelEntidade::Ptr SolicitacaoAnalise() override;
    IModelEntidade::Ptr SolicitacaoPontoColeta() override;
    IModelEntidade::Ptr SolicitacaoParametros() override;
    IModelEntidade::Ptr Usuario() override;
    IModelEntidade::Ptr Transacoes() override;
    IModelEntidade::Ptr TransferenciaContas() override;

private:
    TModelEntidadeFactory() = default;

    IModelEntidade::Ptr FAnalise;
    IModelEntidade::Ptr FBancos;
    IModelEntidade::Ptr FClientes;
    IModelEntidade::Ptr FClientesEngenheiro;
    IModelEntidade::Ptr FCondicaoPagamento;
    IModelEntidade::Ptr FConfiguracao;
    IModelEntidade::Ptr FConsideracoes;
    IModelEntidade::Ptr FContas;
    IModelEntidade::Ptr FContasReceber;
    IModelEntidade::Ptr FContasReceberBaixar;
    IModelEntidade::Ptr FContasPagar;
    IModelEntidade::Ptr FContasPagarBaixar;
    IModelEntidade::Ptr FEmitente;
    IModelEntidade::Ptr FEngenheiro;
    IModelEntidade::Ptr FExpedicao;
    IModelEntidade::Ptr FExpedicaoPatrimonio;
    IModelEntidade::Ptr FExpedicaoSolicitacao;
    IModelEntidade::Ptr FFaturamento;
    IModelEntidade::Ptr FFaturamentoPontoColeta;
    IModelEntidade::Ptr FFaturamentoSolicitacao;
    IModelEntidade::Ptr FFornecedores;
    IModelEntidade::Ptr FFormaPagamento;
    IModelEntidade::Ptr FFuncionario;
    IModelEntidade::Ptr FMatriz;
    IModelEntidade::Ptr FPatrimonio;
    IModelEntidade::Ptr FParametro;
    IModelEntidade::Ptr FPortaria;
    IModelEntidade::Ptr FPortariaParams;
    IModelEntidade::Ptr FProposta;
    IModelEntidade::Ptr FPropostaConsideracao;
    IModelEntidade::Ptr FPropostaPontoColeta;
    IModelEntidade::Ptr FPropostaParametros;
    IModelEntidade::Ptr FSolicitacao;
    IModelEntidade::Ptr FSolicitacaoAnalise;
    IModelEntidade::Ptr FSolicitacaoPontoColeta;
    IModelEntidade::Ptr FSolicitacaoParametros;
    IModelEntidade::Ptr FUsuario;
    IModelEntidade::Ptr FTransacoes;
    IModelEntidade::Ptr FTransferenciaContas;
};

} // namespace tervalis::model
