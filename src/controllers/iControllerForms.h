#pragma once

#include "controllers/iControllerGerenciadorForm.h"

namespace tervalis::controllers {

class iControllerForms;
using iControllerFormsPtr = std::shared_ptr<iControllerForms>;

// The screen opener of the main window: one operation per screen, each opening its key.
class iControllerForms
{
public:
    virtual ~iControllerForms() = default;
    virtual QWidget* GetForm(const QString& aValue) = 0;
    virtual iControllerFormsPtr RemoveForm(const QString& aValue) = 0;

    virtual void AnaliseCritica() = 0;
    virtual void Bancos() = 0;
    virtual void Clientes() = 0;
    virtual void CondicaoPagamento() = 0;
    virtual void Consideracao() = 0;
    virtual void ContasReceber() = 0;
    virtual void Contas() = 0;
    virtual void ContasPagar() = 0;
    virtual void Emitente() = 0;
    virtual void Engenheiro() = 0;
    virtual void ExpedicaoSaida() = 0;
    virtual void Faturamento() = 0;
    virtual void FormaPagamento() = 0;
    virtual void Fornecedores() = 0;
    virtual void Funcionario() = 0;
    virtual void Matriz() = 0;
    virtual void Parametro() = 0;
    virtual void Patrimonio() = 0;
    virtual void PortariaResolucao() = 0;
    virtual void Proposta() = 0;
    virtual void Solicitacao() = 0;
    virtual void Transacoes() = 0;
    virtual void Usuario() = 0;
    virtual void TransferenciaContas() = 0;
    virtual void ConfiguracaoGerais() = 0;
    virtual void ConfiguracaoServidor() = 0;
};

} // namespace tervalis::controllers
