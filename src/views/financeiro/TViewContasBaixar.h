#pragma once

#include "controllers/iController.h"
#include "controllers/iControllerThread.h"
#include "model/entities/IModelEntidade.h"
#include "model/entities/TDataSource.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;

namespace tervalis::views {

class TFormCadastro;

// The settle window of one instalment: payment date, amounts, the account the money moves on. The
// settlement runs in the background on an entity of its own; the window closes with OK only when
// it went through. Escape or "Cancelar Baixa" drop the changes.
class TViewContasBaixar : public QDialog
{
    Q_OBJECT
public:
    ~TViewContasBaixar() override;

    QWidget* LayoutCadastroEdit = nullptr;
    QLabel* lblParte = nullptr;
    QLabel* lblDescricao = nullptr;
    QLabel* lblTipoDespesa = nullptr;
    QLabel* lblNumeroSolicitacao = nullptr;
    QLabel* lblDataVencimento = nullptr;
    QPushButton* btnBaixar = nullptr;
    QPushButton* btnCancelar = nullptr;

    model::IModelEntidade::Ptr Entidade() const { return FEntidade; }
    TFormCadastro& Formulario() { return *FFormulario; }
    controllers::iControllerThreadPtr Tarefa() const { return FControllerThread; }

protected:
    TViewContasBaixar(bool aPagar, QWidget* aParent);
    // Opens the instalment aCodigo and puts it in edit.
    void Abrir(const QString& aCodigo);
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void baixar();
    void cancelar();
    void pesquisarConta();
    void mostrarLinha();

    bool FPagar;
    bool FMostrado = false;
    controllers::iControllerPtr FController;
    controllers::iControllerThreadPtr FControllerThread;
    model::IModelEntidade::Ptr FEntidade;
    model::TDataSource FDataSource;
    std::unique_ptr<TFormCadastro> FFormulario;
};

class TViewContasPagarBaixar final : public TViewContasBaixar
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewContasPagarBaixar";
    static constexpr auto kUnitName = "Tervalis.View.ContasPagar.Baixar";
    explicit TViewContasPagarBaixar(QWidget* aParent = nullptr);
    QString FIdContasPagar;

protected:
    void showEvent(QShowEvent* aEvent) override;
};

class TViewContasReceberBaixar final : public TViewContasBaixar
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewContasReceberBaixar";
    static constexpr auto kUnitName = "Tervalis.View.ContasReceber.Baixar";
    explicit TViewContasReceberBaixar(QWidget* aParent = nullptr);
    void SetIdContasReceber(const QString& aCodigo);

private:
    QString FIdContasReceber;
};

} // namespace tervalis::views
