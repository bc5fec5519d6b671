#pragma once

#include "views/template/TViewTemplate.h"

namespace tervalis::views {

// The statement of one active account in a date range, oldest movement first; read only.
class TViewTransacoes final : public TViewTemplate
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewTransacoes";
    static constexpr auto kUnitName = "Tervalis.View.Proposta.Transacoes";

    explicit TViewTransacoes(QWidget* aParent = nullptr);

    QComboBox* cbBanco = nullptr;
    int IdConta() const { return FIdConta; }

protected:
    void ParametrosPesquisa() override;
    void SetEntidade() override;
    void Imprimir() override;
    void Novo() override;
    void Editar() override;
    void Salvar() override {}
    void Excluir() override {}

private:
    void carregarContas();

    int FIdConta = 0;
    model::IModelEntidade::Ptr FContas;
    model::TDataSource dsContas;
};

// Transfers between accounts: the list of the range and new transfers, which debit one account and
// credit the other.
class TViewTransferenciaContas final : public TViewTemplate
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewTransferenciaContas";
    static constexpr auto kUnitName = "Tervalis.View.Transferencia.Contas";

    explicit TViewTransferenciaContas(QWidget* aParent = nullptr);
    ~TViewTransferenciaContas() override;

    QLabel* lblSaldoContaSai = nullptr;
    QLabel* lblSaldoContaEntra = nullptr;
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

protected:
    void ParametrosPesquisa() override;
    void Novo() override;
    void Salvar() override;
    void Imprimir() override;

private:
    void pesquisarConta(bool aSaida);
};

} // namespace tervalis::views
