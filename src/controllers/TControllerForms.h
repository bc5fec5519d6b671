/*
 * Declares the screen opener the controller hands out: static registry calls shared by every
 * instance, and per-instance calls that go through its own form manager.
 */
#pragma once

#include "controllers/iControllerForms.h"

#include <QStringList>

class QTabWidget;

namespace tervalis::controllers {

class TControllerForms final : public iControllerForms, public std::enable_shared_from_this<TControllerForms>
{
public:
    static constexpr auto kClassName = "TControllerForms";
    static constexpr auto kUnitName = "Tervalis.Controller.Forms";
    // Body of the dialog Abrir shows for a key with no registered builder.
    static inline const QString kTelaIndisponivel = QStringLiteral("Tela ainda não disponível");

    static iControllerFormsPtr New(QTabWidget* AContainerParent, TNotifyEvent AFechar);

    // The views layer tells how each screen's form is made, against the key of its registry row.
    static void RegisterForm(const QString& aKey, TFormClass aClass);
    static void UnregisterForm(const QString& aKey);
    static bool IsRegistered(const QString& aKey);

    QWidget* GetForm(const QString& aValue) override;
    iControllerFormsPtr RemoveForm(const QString& aValue) override;
    void Abrir(const QString& aKey) override;

private:
    // Private, so instances are made through New as a shared_ptr, which RemoveForm's
    // shared_from_this needs.
    TControllerForms(QTabWidget* AContainerParent, TNotifyEvent AFechar);

    iControllerGerenciadorFormPtr _GerenciadorForms;
};

} // namespace tervalis::controllers
