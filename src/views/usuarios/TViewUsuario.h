#pragma once

#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "views/template/TViewTemplate.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tervalis::views {

// Users of the system. The password is never shown: the box starts empty whenever a user is
// opened or edited, a typed password is stored as its one-way hash, and an existing user saved
// with the box empty keeps the stored one.
class TViewUsuario final : public TViewTemplate, public controllers::iEventToBack
{
    Q_OBJECT
public:
    static constexpr auto kClassName = "TViewUsuario";
    static constexpr auto kUnitName = "Tervalis.View.Usuario";
    // Key of the screen in the back-notification registry.
    static inline const QString kChaveRetorno = QStringLiteral("Usuarios");

    explicit TViewUsuario(QWidget* aParent = nullptr);
    ~TViewUsuario() override;

    QLineEdit* edtSenha = nullptr;
    QPushButton* btnPermissoes = nullptr;

    // The back handler: the permission page is closed and the user list shown again.
    void EventToBack() override;
    controllers::iControllerFormsByEventsPtr GerenciadorForms() const { return _GerenciadorForms; }

protected:
    void Novo() override;
    void Editar() override;
    void Salvar() override;
    void PreencherCampos() override;
    void Adicional1() override;

private:
    void recFuncionarioClick();
    void ListViewChange();
    void limparSenha(bool aObrigatoria);

    controllers::iControllerFormsByEventsPtr _GerenciadorForms;
    QString FSenha;
};

} // namespace tervalis::views
