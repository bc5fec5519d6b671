#pragma once

#include "model/TModelTelas.h"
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

    // The entity of a screen of the registry (TModelTelas), made from its row; null when the key
    // has no row or the row no entity.
    virtual IModelEntidade::Ptr Tela(const QString& aChave) = 0;

    // The screens' entities under their usual names.
    IModelEntidade::Ptr Analise() { return Tela(FormKeys::AnaliseCritica); }
    IModelEntidade::Ptr Bancos() { return Tela(FormKeys::Bancos); }
    IModelEntidade::Ptr Clientes() { return Tela(FormKeys::Clientes); }
    IModelEntidade::Ptr CondicaoPagamento() { return Tela(FormKeys::CondicaoPagamento); }
    IModelEntidade::Ptr Configuracao() { return Tela(FormKeys::ConfiguracaoGerais); }
    IModelEntidade::Ptr Consideracoes() { return Tela(FormKeys::Consideracao); }
    IModelEntidade::Ptr Contas() { return Tela(FormKeys::Contas); }
    IModelEntidade::Ptr ContasReceber() { return Tela(FormKeys::ContasReceber); }
    IModelEntidade::Ptr ContasPagar() { return Tela(FormKeys::ContasPagar); }
    IModelEntidade::Ptr Emitente() { return Tela(FormKeys::Emitente); }
    IModelEntidade::Ptr Engenheiro() { return Tela(FormKeys::Engenheiro); }
    IModelEntidade::Ptr Expedicao() { return Tela(FormKeys::ExpedicaoSaida); }
    IModelEntidade::Ptr Faturamento() { return Tela(FormKeys::Faturamento); }
    IModelEntidade::Ptr Fornecedores() { return Tela(FormKeys::Fornecedores); }
    IModelEntidade::Ptr FormaPagamento() { return Tela(FormKeys::FormaPagamento); }
    IModelEntidade::Ptr Funcionario() { return Tela(FormKeys::Funcionario); }
    IModelEntidade::Ptr Matriz() { return Tela(FormKeys::Matriz); }
    IModelEntidade::Ptr Patrimonio() { return Tela(FormKeys::Patrimonio); }
    IModelEntidade::Ptr Parametro() { return Tela(FormKeys::Parametro); }
    IModelEntidade::Ptr Portaria() { return Tela(FormKeys::PortariaResolucao); }
    IModelEntidade::Ptr Proposta() { return Tela(FormKeys::Proposta); }
    IModelEntidade::Ptr Solicitacao() { return Tela(FormKeys::Solicitacao); }
    IModelEntidade::Ptr Usuario() { return Tela(FormKeys::Usuario); }
    IModelEntidade::Ptr Transacoes() { return Tela(FormKeys::Transacoes); }
    IModelEntidade::Ptr TransferenciaContas() { return Tela(FormKeys::TransferenciaContas); }

    // Entities of detail pages and operations, which are no screen of the registry.
    virtual IModelEntidade::Ptr ClientesEngenheiro() = 0;
    virtual IModelEntidade::Ptr ContasReceberBaixar() = 0;
    virtual IModelEntidade::Ptr ContasPagarBaixar() = 0;
    virtual IModelEntidade::Ptr ExpedicaoPatrimonio() = 0;
    virtual IModelEntidade::Ptr ExpedicaoSolicitacao() = 0;
    virtual IModelEntidade::Ptr FaturamentoPontoColeta() = 0;
    virtual IModelEntidade::Ptr FaturamentoSolicitacao() = 0;
    virtual IModelEntidade::Ptr PortariaParams() = 0;
    virtual IModelEntidade::Ptr PropostaConsideracao() = 0;
    virtual IModelEntidade::Ptr PropostaPontoColeta() = 0;
    virtual IModelEntidade::Ptr PropostaParametros() = 0;
    virtual IModelEntidade::Ptr SolicitacaoAnalise() = 0;
    virtual IModelEntidade::Ptr SolicitacaoPontoColeta() = 0;
    virtual IModelEntidade::Ptr SolicitacaoParametros() = 0;
};

} // namespace tervalis::model
