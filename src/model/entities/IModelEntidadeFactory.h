#pragma once

#include "model/entities/IModelEntidade.h"

#include <memory>

namespace tervalis::model {

// Hands entities out: each is made on the first request to this factory and the same one is
// returned afterwards, so every holder of one factory shares the entity, its dataset and its
// current row.
class IModelEntidadeFactory
{
public:
    using Ptr = std::shared_ptr<IModelEntidadeFactory>;
    virtual ~IModelEntidadeFactory() = default;

    virtual IModelEntidade::Ptr Analise() = 0;
    virtual IModelEntidade::Ptr Bancos() = 0;
    virtual IModelEntidade::Ptr Clientes() = 0;
    virtual IModelEntidade::Ptr ClientesEngenheiro() = 0;
    virtual IModelEntidade::Ptr CondicaoPagamento() = 0;
    virtual IModelEntidade::Ptr Configuracao() = 0;
    virtual IModelEntidade::Ptr Consideracoes() = 0;
    virtual IModelEntidade::Ptr Contas() = 0;
    virtual IModelEntidade::Ptr ContasReceber() = 0;
    virtual IModelEntidade::Ptr ContasReceberBaixar() = 0;
    virtual IModelEntidade::Ptr ContasPagar() = 0;
    virtual IModelEntidade::Ptr ContasPagarBaixar() = 0;
    virtual IModelEntidade::Ptr Emitente() = 0;
    virtual IModelEntidade::Ptr Engenheiro() = 0;
    virtual IModelEntidade::Ptr Expedicao() = 0;
    virtual IModelEntidade::Ptr ExpedicaoPatrimonio() = 0;
    virtual IModelEntidade::Ptr ExpedicaoSolicitacao() = 0;
    virtual IModelEntidade::Ptr Faturamento() = 0;
    virtual IModelEntidade::Ptr FaturamentoPontoColeta() = 0;
    virtual IModelEntidade::Ptr FaturamentoSolicitacao() = 0;
    virtual IModelEntidade::Ptr Fornecedores() = 0;
    virtual IModelEntidade::Ptr FormaPagamento() = 0;
    virtual IModelEntidade::Ptr Funcionario() = 0;
    virtual IModelEntidade::Ptr Matriz() = 0;
    virtual IModelEntidade::Ptr Patrimonio() = 0;
    virtual IModelEntidade::Ptr Parametro() = 0;
    virtual IModelEntidade::Ptr Portaria() = 0;
    virtual IModelEntidade::Ptr PortariaParams() = 0;
    virtual IModelEntidade::Ptr Proposta() = 0;
    virtual IModelEntidade::Ptr PropostaConsideracao() = 0;
    virtual IModelEntidade::Ptr PropostaPontoColeta() = 0;
    virtual IModelEntidade::Ptr PropostaParametros() = 0;
    virtual IModelEntidade::Ptr Solicitacao() = 0;
    virtual IModelEntidade::Ptr SolicitacaoAnalise() = 0;
    virtual IModelEntidade::Ptr SolicitacaoPontoColeta() = 0;
    virtual IModelEntidade::Ptr SolicitacaoParametros() = 0;
    virtual IModelEntidade::Ptr Usuario() = 0;
    virtual IModelEntidade::Ptr Transacoes() = 0;
    virtual IModelEntidade::Ptr TransferenciaContas() = 0;
};

} // namespace tervalis::model
