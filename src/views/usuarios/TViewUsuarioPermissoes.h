#pragma once

#include "controllers/access/iModelControleAcesso.h"
#include "controllers/events/TEventSubscribers.h"
#include "controllers/iController.h"

#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

namespace tervalis::views {

class TViewArvorePermissoes;

// Permissions of one user: the side-menu actions and the main-menu entries as two check trees,
// shown read-only until "Editar"; "Salvar" replaces all of the user's rows in one transaction.
// Opened as a detail page of the user screen, which sends the user's code through the event bus.
class TViewUsuarioPermissoes final : public QWidget, public controllers::iEventSubscriberUsuario
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewUsuarioPermissoes";
    static constexpr auto kUnitName = "Tervalis.View.Usuario.Permissoes";
    static inline const QString kCaption = QStringLiteral("Permissões de Usurário");
    static inline const QString kTituloPermissoes = QStringLiteral("Controle de Usuários - Permissões");

    explicit TViewUsuarioPermissoes(QWidget* aParent = nullptr);
    ~TViewUsuarioPermissoes() override;

    void onResult(const controllers::iEventUsuarioPtr& aEvent) override;
    const QString& IdUsuario() const { return FIdUsuario; }

    QLabel* lblTitulo = nullptr;
    QWidget* lyPermissoes = nullptr;
    TViewArvorePermissoes* TvPermissoesMenuLateral = nullptr;
    TViewArvorePermissoes* TvMenuPrincipal = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* BtnVoltarForm = nullptr;

    QAction* acEditar = nullptr;
    QAction* acCancelar = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acVoltarForm = nullptr;

private:
    void acEditarExecute();
    void acSalvarExecute();
    void acCancelarExecute();
    void acVoltarFormExecute();
    void TvMenuPrincipalDblClick();
    void TvPermissoesMenuLateralDblClick();
    // false: view → edit; true: edit → view. Inverts, so calls alternate.
    void mudarModo(bool a);
    // Runs an action as an event handler: a failure is shown, not thrown on.
    void executar(const std::function<void()>& aPasso);

    controllers::iControllerPtr FController;
    controllers::iModelControleAcessoPtr FControleAcesso;
    QString FIdUsuario;
};

} // namespace tervalis::views
