/*
 * Keeps a process-wide registry from screen key to the function that builds its form, guarded by
 * one mutex. Screens are opened through a form manager owned by each TControllerForms.
 * RegisterForm refuses a key with no screen row. Abrir looks the key up under the lock, then
 * either tells the user the screen is not available or hands the builder to the manager, which
 * creates or focuses the tab.
 */
#include "controllers/TControllerForms.h"

#include "controllers/TControllerGerenciadorForm.h"
#include "core/ExceptionTervalis.h"
#include "core/THDMessageDlg.h"

#include <QHash>
#include <QMutex>

namespace tervalis::controllers {

namespace {
QMutex gRegistryMutex;
// A function-local static, so the map is built on first use whatever the static initialization
// order across units.
QHash<QString, TFormClass>& registry()
{
    static QHash<QString, TFormClass> forms;
    return forms;
}
} // namespace

TControllerForms::TControllerForms(QTabWidget* AContainerParent, TNotifyEvent AFechar)
    : _GerenciadorForms(TControllerGerenciadorForm::New(AContainerParent, std::move(AFechar)))
{
}

iControllerFormsPtr TControllerForms::New(QTabWidget* AContainerParent, TNotifyEvent AFechar)
{
    return std::shared_ptr<TControllerForms>(new TControllerForms(AContainerParent, std::move(AFechar)));
}

void TControllerForms::RegisterForm(const QString& aKey, TFormClass aClass)
{
    // A screen no row describes would have no menu entry, caption or permission.
    if (!model::Tela(aKey))
        throw core::ExceptionTervalis(QStringLiteral("Tela sem registro: ") + aKey,
                                      QString::fromLatin1(kClassName), QString::fromLatin1(kUnitName));
    // insert replaces an existing builder for the same key, so the last registration wins.
    QMutexLocker lock(&gRegistryMutex);
    registry().insert(aKey, std::move(aClass));
}

void TControllerForms::UnregisterForm(const QString& aKey)
{
    QMutexLocker lock(&gRegistryMutex);
    registry().remove(aKey);
}

bool TControllerForms::IsRegistered(const QString& aKey)
{
    QMutexLocker lock(&gRegistryMutex);
    return registry().contains(aKey);
}

QWidget* TControllerForms::GetForm(const QString& aValue)
{
    return _GerenciadorForms->GetForm(aValue);
}

iControllerFormsPtr TControllerForms::RemoveForm(const QString& aValue)
{
    _GerenciadorForms->RemoveForm(aValue);
    return shared_from_this();
}

void TControllerForms::Abrir(const QString& aKey)
{
    TFormClass make;
    {
        QMutexLocker lock(&gRegistryMutex);
        // The builder is copied out so the lock is not held while the form is built or a dialog is
        // shown.
        make = registry().value(aKey);
    }
    if (!make) {
        // A menu entry of a screen still to come: say so rather than do nothing.
        const model::TTela* tela = model::Tela(aKey);
        core::THDMessageDlg::New()
            ->MsgTitle(tela ? tela->Legenda : aKey)
            ->MsgBody(kTelaIndisponivel)
            ->MsgIcon(core::TMsgIcon::Attention)
            ->MsgType(core::TMsgType::OK)
            ->DisplayMessage();
        return;
    }
    _GerenciadorForms->AddForm(aKey, make);
}

} // namespace tervalis::controllers
