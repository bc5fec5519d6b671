#pragma once

#include "controllers/TControllerJanelas.h"
#include "controllers/iController.h"
#include "model/TModelTelas.h"

#include <QMainWindow>
#include <QPointer>

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tervalis::views {
class TViewPainel;
}

namespace tervalis::views {

// The main window: menu, side panel, one tab per open screen, log-off and exit.
class TViewMain final : public QMainWindow, public controllers::iViewMain
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewMain";
    static constexpr auto kUnitName = "Tervalis.View.Main";
    static inline const QString kCaption = QStringLiteral("Tervalis - Sistema para controle ambiental");
    static inline const QString kUpdateTexto =
        QStringLiteral("Exite uma atualização disponível! Versão disponível: ");

    explicit TViewMain(QWidget* AParent = nullptr);
    ~TViewMain() override;

    QWidget* Janela() override { return this; }
    void IsUpdate(bool AIsUpdate, const QString& AVersion) override;
    QMenuBar* MainMenu() override;
    QList<QAction*> ActionListMenu() override { return FActionListMenu; }
    void PintarFundo(bool APintar) override;

    controllers::iControllerFormsPtr ControllerForms() const { return FControllerForms; }
    QTabWidget* TabControlForms() const { return FTabControlForms; }
    QWidget* TabHome() const { return FTabHome; }
    TViewPainel* Painel() const { return FPainel; }
    // Whether the user's permissions let him open the screen of aChave: its menu entry (and its
    // shared action, when it has one) is enabled and shown.
    bool Permitida(const QString& aChave) const;

    // The close button of a tab (sender) carries the key of its screen.
    void FecharAba(QObject* Sender);
    // Closes every tab but "Inicio".
    // Closes every screen; false (and nothing more closed) when one with unsaved changes was kept.
    bool FecharAbas();
    void PMSistemaLogoffClick();
    void PMSistemaFecharClick();
    void BtnAtualizarClick();

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void criarMenu();
    void criarPainelLateral(QWidget* AParent);
    void criarInicio();
    QAction* criarAcao(const model::TTela& aTela);
    QAction* acaoDe(const QString& aNome) const;

    controllers::iControllerFormsPtr FControllerForms;
    controllers::iControllerPtr FController;

    QWidget* FRecBackGround = nullptr;
    QTabWidget* FTabControlForms = nullptr;
    QWidget* FTabHome = nullptr;
    QFrame* FMultiViewMenu = nullptr;
    QToolButton* FImgLogo = nullptr;
    QMenu* FPMSistema = nullptr;
    QLabel* FTxtUsuario = nullptr;
    TViewPainel* FPainel = nullptr;
    QFrame* FLyUpdate = nullptr;
    QLabel* FTxtUpdateInfo = nullptr;
    QList<QAction*> FActionListMenu;
    QList<QToolButton*> FBotoesLaterais;
    bool FRecolhido = false;
};

// The main window while it exists; cleared when it closes.
extern QPointer<TViewMain> ViewMain;

} // namespace tervalis::views
