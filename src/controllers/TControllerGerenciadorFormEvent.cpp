/*
 * Embeds detail screens inside a master screen the same way as the main form manager, but their
 * tabs get no close button and the maps are plain members made with the object. AddForm may find
 * the form already built with no tab, and then only adds the page. RemoveForm mirrors the main
 * manager's, but the working-set trim runs on a worker through a runner made on the first removal.
 */
#include "controllers/TControllerGerenciadorFormEvent.h"

#include "controllers/TControllerThread.h"
#include "controllers/TTervalisUtilsGlobal.h"
#include "core/TervalisSystem.h"

#include <QTabWidget>

namespace tervalis::controllers {

TControllerGerenciadorFormEvent::TControllerGerenciadorFormEvent(QTabWidget* AContainerParent)
    : FContainerParent(AContainerParent)
{
}

iControllerGerenciadorFormPtr TControllerGerenciadorFormEvent::New(QTabWidget* AContainerParent)
{
    return std::shared_ptr<TControllerGerenciadorFormEvent>(
        new TControllerGerenciadorFormEvent(AContainerParent));
}

iControllerGerenciadorFormPtr TControllerGerenciadorFormEvent::AddForm(const QString& aKey,
                                                                       const TFormClass& aClass)
{
    // A known key skips building; the code below still adds a page when no live tab is recorded
    // for it.
    if (!FListForms.contains(aKey)) {
        if (!aClass)
            return shared_from_this();
        QWidget* form = aClass();
        if (!form)
            return shared_from_this();
        form->hide();
        FListForms.insert(aKey, form);
    }
    if (QWidget* tab = FListTabItem.value(aKey)) {
        FContainerParent->setCurrentWidget(tab);
        return shared_from_this();
    }
    if (!FContainerParent)
        return shared_from_this();
    // Read again from the map, since the form may come from an earlier call; a deleted form reads
    // as null and stops here.
    QWidget* form = FListForms.value(aKey);
    if (!form)
        return shared_from_this();
    QWidget* tab = gerenciador::MakeTabPage(form, aKey, kStyleTab);
    FContainerParent->addTab(tab, form->windowTitle());
    FListTabItem.insert(aKey, tab);
    FContainerParent->setCurrentWidget(tab);
    return shared_from_this();
}

QWidget* TControllerGerenciadorFormEvent::GetForm(const QString& aValue)
{
    return FListForms.value(aValue).data();
}

iControllerGerenciadorFormPtr TControllerGerenciadorFormEvent::RemoveForm(const QString& aValue)
{
    if (!FListForms.contains(aValue) || !FListTabItem.contains(aValue))
        return shared_from_this();
    if (QWidget* form = FListForms.take(aValue))
        form->deleteLater();
    if (QWidget* tab = FListTabItem.take(aValue)) {
        if (FContainerParent) {
            const int index = FContainerParent->indexOf(tab);
            if (index >= 0)
                FContainerParent->removeTab(index);
        }
        tab->hide();
        tab->setParent(nullptr);
        tab->deleteLater();
    }
    if (!FThread)
        FThread = TControllerThread::New();
    // The trim goes through the runner's Thread without WaitFor, so removal does not wait for it.
    FThread->Mesage(TTervalisUtilsGlobal::kTaskName)->Thread([] { core::TrimWorkingSet(); });
    return shared_from_this();
}

} // namespace tervalis::controllers
