#pragma once

#include "controllers/iControllerGerenciadorForm.h"
#include "model/TModelTelas.h"

namespace tervalis::controllers {

namespace FormKeys = model::FormKeys;

class iControllerForms;
using iControllerFormsPtr = std::shared_ptr<iControllerForms>;

// The screen opener of the main window. Every screen of the registry (model::Telas) opens by its
// key; the named operations are the usual names of the same thing.
class iControllerForms
{
public:
    virtual ~iControllerForms() = default;
    virtual QWidget* GetForm(const QString& aValue) = 0;
    virtual iControllerFormsPtr RemoveForm(const QString& aValue) = 0;
    // Opens the screen under aKey, or brings its tab to the front. A key whose screen is not built
    // yet tells the user so.
    virtual void Abrir(const QString& aKey) = 0;

    void AnaliseCritica() { Abrir(FormKeys::AnaliseCritica); }
    void Bancos() { Abrir(FormKeys::Bancos); }
    void Clientes() { Abrir(FormKeys::Clientes); }
    void CondicaoPagamento() { Abrir(FormKeys::CondicaoPagamento); }
    void Consideracao() { Abrir(FormKeys::Consideracao); }
    void ContasReceber() { Abrir(FormKeys::ContasReceber); }
    void Contas() { Abrir(FormKeys::Contas); }
    void ContasPagar() { Abrir(FormKeys::ContasPagar); }
    void Emitente() { Abrir(FormKeys::Emitente); }
    void Engenheiro() { Abrir(FormKeys::Engenheiro); }
    void ExpedicaoSaida() { Abrir(FormKeys::ExpedicaoSaida); }
    void Faturamento() { Abrir(FormKeys::Faturamento); }
    void FormaPagamento() { Abrir(FormKeys::FormaPagamento); }
    void Fornecedores() { Abrir(FormKeys::Fornecedores); }
    void Funcionario() { Abrir(FormKeys::Funcionario); }
    void Matriz() { Abrir(FormKeys::Matriz); }
    void Parametro() { Abrir(FormKeys::Parametro); }
    void Patrimonio() { Abrir(FormKeys::Patrimonio); }
    void PortariaResolucao() { Abrir(FormKeys::PortariaResolucao); }
    void Proposta() { Abrir(FormKeys::Proposta); }
    void Solicitacao() { Abrir(FormKeys::Solicitacao); }
    void Transacoes() { Abrir(FormKeys::Transacoes); }
    void Usuario() { Abrir(FormKeys::Usuario); }
    void TransferenciaContas() { Abrir(FormKeys::TransferenciaContas); }
    void ConfiguracaoGerais() { Abrir(FormKeys::ConfiguracaoGerais); }
    void ConfiguracaoServidor() { Abrir(FormKeys::ConfiguracaoServidor); }
};

} // namespace tervalis::controllers
