#pragma once

#include "controllers/iControllerGerenciadorForm.h"
#include "controllers/iControllerThread.h"

#include <QHash>
#include <QPointer>

#include <memory>

class QTabWidget;

namespace tervalis::controllers {

// The main window's form manager: each screen gets a tab of the container with a close button
// that carries the screen's key.
class TControllerGerenciadorForm final : public iControllerGerenciadorForm,
                                         public std::enable_shared_from_this<TControllerGerenciadorForm>
{
public:
    static inline const QString kStyleTab = QStringLiteral("TabItemTervalis");
    static inline const QString kCloseButton = QStringLiteral("btnClose");

    static iControllerGerenciadorFormPtr New(QTabWidget* AContainerParent, TNotifyEvent AFechar);
    ~TControllerGerenciadorForm() override;

    iControllerGerenciadorFormPtr AddForm(const QString& aKey, const TFormClass& aClass) override;
    QWidget* GetForm(const QString& aValue) override;
    iControllerGerenciadorFormPtr RemoveForm(const QString& aValue) override;

private:
    TControllerGerenciadorForm(QTabWidget* AContainerParent, TNotifyEvent AFechar);

    QPointer<QTabWidget> FContainerParent;
    TNotifyEvent FFecharAba;
    // Neither map owns what it holds; made on the first AddForm.
    std::unique_ptr<QHash<QString, QPointer<QWidget>>> FListForms;
    std::unique_ptr<QHash<QString, QPointer<QWidget>>> FListTabItem;
};

namespace gerenciador {
// Moves the form's "RecBackgroud" (the whole form when it has none) into a new tab page named aKey.
QWidget* MakeTabPage(QWidget* aForm, const QString& aKey, const QString& aStyle);
} // namespace gerenciador

} // namespace tervalis::controllers
