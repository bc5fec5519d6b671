#pragma once

#include "controllers/iControllerForms.h"

#include <QStringList>

class QTabWidget;

namespace tervalis::controllers {

// The screens' keys; each is also the name of the screen's tab.
namespace FormKeys {
inline const QString AnaliseCritica = QStringLiteral("AnaliseCritica");
inline const QString Bancos = QStringLiteral("Bancos");
inline const QString Clientes = QStringLiteral("Clientes");
inline const QString CondicaoPagamento = QStringLiteral("CondicaoPagamento");
inline const QString Consideracao = QStringLiteral("Consideracao");
inline const QString ContasReceber = QStringLiteral("ContasReceber");
inline const QString Contas = QStringLiteral("Contas");
inline const QString ContasPagar = QStringLiteral("ContasPagar");
inline const QString Emitente = QStringLiteral("Emitente");
inline const QString Engenheiro = QStringLiteral("Engenheiro");
inline const QString ExpedicaoSaida = QStringLiteral("ExpedicaoSaida");
inline const QString Faturamento = QStringLiteral("Faturamento");
inline const QString FormaPagamento = QStringLiteral("FormaPagamento");
inline const QString Fornecedores = QStringLiteral("Fornecedores");
inline const QString Funcionario = QStringLiteral("Funcionario");
inline const QString Matriz = QStringLiteral("Matriz");
inline const QString Parametro = QStringLiteral("Parâmetro");
inline const QString Patrimonio = QStringLiteral("Patrimônio");
inline const QString PortariaResolucao = QStringLiteral("Portaria");
inline const QString Proposta = QStringLiteral("Proposta");
inline const QString Solicitacao = QStringLiteral("Solicitação");
inline const QString Transacoes = QStringLiteral("Transações");
inline const QString Usuario = QStringLiteral("Usuário");
inline const QString TransferenciaContas = QStringLiteral("TransfereciaConta");
inline const QString ConfiguracaoGerais = QStringLiteral("ConfiguraçãoGerais");
inline const QString ConfiguracaoServidor = QStringLiteral("ConfiguraçãoServidor");

QStringList All();
} // namespace FormKeys

class TControllerForms final : public iControllerForms, public std::enable_shared_from_this<TControllerForms>
{
public:
    static iControllerFormsPtr New(QTabWidget* AContainerParent, TNotifyEvent AFechar);

    // Screens are built area by area: each registers how its form is made under its key. Opening a
    // key nobody registered does nothing.
    static void RegisterForm(const QString& aKey, TFormClass aClass);
    static void UnregisterForm(const QString& aKey);
    static bool IsRegistered(const QString& aKey);

    QWidget* GetForm(const QString& aValue) override;
    iControllerFormsPtr RemoveForm(const QString& aValue) override;

    void AnaliseCritica() override { open(FormKeys::AnaliseCritica); }
    void Bancos() override { open(FormKeys::Bancos); }
    void Clientes() override { open(FormKeys::Clientes); }
    void CondicaoPagamento() override { open(FormKeys::CondicaoPagamento); }
    void Consideracao() override { open(FormKeys::Consideracao); }
    void ContasReceber() override { open(FormKeys::ContasReceber); }
    void Contas() override { open(FormKeys::Contas); }
    void ContasPagar() override { open(FormKeys::ContasPagar); }
    void Emitente() override { open(FormKeys::Emitente); }
    void Engenheiro() override { open(FormKeys::Engenheiro); }
    void ExpedicaoSaida() override { open(FormKeys::ExpedicaoSaida); }
    void Faturamento() override { open(FormKeys::Faturamento); }
    void FormaPagamento() override { open(FormKeys::FormaPagamento); }
    void Fornecedores() override { open(FormKeys::Fornecedores); }
    void Funcionario() override { open(FormKeys::Funcionario); }
    void Matriz() override { open(FormKeys::Matriz); }
    void Parametro() override { open(FormKeys::Parametro); }
    void Patrimonio() override { open(FormKeys::Patrimonio); }
    void PortariaResolucao() override { open(FormKeys::PortariaResolucao); }
    void Proposta() override { open(FormKeys::Proposta); }
    void Solicitacao() override { open(FormKeys::Solicitacao); }
    void Transacoes() override { open(FormKeys::Transacoes); }
    void Usuario() override { open(FormKeys::Usuario); }
    void TransferenciaContas() override { open(FormKeys::TransferenciaContas); }
    void ConfiguracaoGerais() override { open(FormKeys::ConfiguracaoGerais); }
    void ConfiguracaoServidor() override { open(FormKeys::ConfiguracaoServidor); }

private:
    TControllerForms(QTabWidget* AContainerParent, TNotifyEvent AFechar);
    void open(const QString& aKey);

    iControllerGerenciadorFormPtr _GerenciadorForms;
};

} // namespace tervalis::controllers
