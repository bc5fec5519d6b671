/*
 * Declares the detail-screen form manager, made only through New as a shared_ptr because each call
 * returns shared_from_this.
 */
#pragma once

#include "controllers/TControllerGerenciadorForm.h"

namespace tervalis::controllers {

// Detail screens inside a master screen: same embedding, tabs without close button.
class TControllerGerenciadorFormEvent final
    : public iControllerGerenciadorForm,
      public std::enable_shared_from_this<TControllerGerenciadorFormEvent>
{
public:
    // A style name distinct from the main manager's, set on each page this manager makes.
    static inline const QString kStyleTab = QStringLiteral("TabItemCustom");

    static iControllerGerenciadorFormPtr New(QTabWidget* AContainerParent);

    iControllerGerenciadorFormPtr AddForm(const QString& aKey, const TFormClass& aClass) override;
    QWidget* GetForm(const QString& aValue) override;
    iControllerGerenciadorFormPtr RemoveForm(const QString& aValue) override;

private:
    explicit TControllerGerenciadorFormEvent(QTabWidget* AContainerParent);

    QPointer<QTabWidget> FContainerParent;
    QHash<QString, QPointer<QWidget>> FListForms;
    QHash<QString, QPointer<QWidget>> FListTabItem;
    // Made by the first RemoveForm and kept for later ones.
    iControllerThreadPtr FThread;
};

} // namespace tervalis::controllers
