/*
 * Embeds screens as tabs of the main window's container. AddForm builds a form once per key, keeps
 * it hidden and moves its content into a new tab page. It adds a close button whose property
 * carries the key, and wires both the button and a TFormAba's close request to the shared close
 * handler. A second AddForm of the same key only focuses the existing tab. RemoveForm drops both
 * map entries, takes the page out of the container, schedules form and page for deletion, then
 * asks for memory to be freed.
 */
#include "controllers/TControllerGerenciadorForm.h"

#include "controllers/TFormAba.h"
#include "controllers/TTervalisUtilsGlobal.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervalis::controllers {

QWidget* iControllerGerenciadorForm::FormDaPagina(const QWidget* aPage)
{
    // The page property holds a QPointer, so a deleted form reads back as null rather than a
    // dangling pointer.
    return aPage ? aPage->property(kFormDaPagina).value<QPointer<QWidget>>().data() : nullptr;
}

namespace gerenciador {

QWidget* MakeTabPage(QWidget* aForm, const QString& aKey, const QString& aStyle)
{
    auto* page = new QWidget;
    page->setObjectName(aKey);
    page->setProperty("StyleLookup", aStyle);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The form stays alive and hidden as the owner of the screen's logic; only its content moves.
    QWidget* content = aForm->findChild<QWidget*>(iControllerGerenciadorForm::kRecBackgroud);
    if (!content) {
        content = aForm;
        // Without a RecBackgroud child the whole form is embedded, so its window flags are reset
        // to make it a plain child widget in the layout.
        aForm->setWindowFlags(Qt::Widget);
    }
    layout->addWidget(content);
    content->show();
    page->setProperty(iControllerGerenciadorForm::kFormDaPagina,
                      QVariant::fromValue(QPointer<QWidget>(aForm)));
    return page;
}

} // namespace gerenciador

TControllerGerenciadorForm::TControllerGerenciadorForm(QTabWidget* AContainerParent, TNotifyEvent AFechar)
    : FContainerParent(AContainerParent), FFecharAba(std::move(AFechar))
{
}

TControllerGerenciadorForm::~TControllerGerenciadorForm() = default;

iControllerGerenciadorFormPtr TControllerGerenciadorForm::New(QTabWidget* AContainerParent,
                                                              TNotifyEvent AFechar)
{
    return std::shared_ptr<TControllerGerenciadorForm>(
        new TControllerGerenciadorForm(AContainerParent, std::move(AFechar)));
}

iControllerGerenciadorFormPtr TControllerGerenciadorForm::AddForm(const QString& aKey,
                                                                  const TFormClass& aClass)
{
    // Both maps are made together, so code that finds FListForms may use FListTabItem too.
    if (!FListForms) {
        FListForms = std::make_unique<QHash<QString, QPointer<QWidget>>>();
        FListTabItem = std::make_unique<QHash<QString, QPointer<QWidget>>>();
    }
    // A key already open is only brought to the front; aClass is not called again.
    if (FListForms->contains(aKey)) {
        if (QWidget* tab = FListTabItem->value(aKey))
            FContainerParent->setCurrentWidget(tab);
        return shared_from_this();
    }
    if (!FContainerParent || !aClass)
        return shared_from_this();

    QWidget* form = aClass();
    if (!form)
        return shared_from_this();
    form->hide();
    FListForms->insert(aKey, form);

    QWidget* tab = gerenciador::MakeTabPage(form, aKey, kStyleTab);
    const int index = FContainerParent->addTab(tab, form->windowTitle());

    auto* btnClose = new QToolButton;
    btnClose->setObjectName(kCloseButton);
    // The key travels on the button, so the close handler can tell from the button it receives
    // which screen to remove.
    btnClose->setProperty(kTagString.toLatin1().constData(), aKey);
    btnClose->setText(QStringLiteral("✕"));
    btnClose->setAutoRaise(true);
    btnClose->setCursor(Qt::PointingHandCursor);
    btnClose->setToolTip(QStringLiteral("Fechar"));
    // A copy of the handler is captured, so the lambdas do not depend on this manager staying
    // alive.
    const TNotifyEvent fechar = FFecharAba;
    QObject::connect(btnClose, &QToolButton::clicked, btnClose, [fechar, btnClose] {
        if (fechar)
            fechar(btnClose);
    });
    FContainerParent->tabBar()->setTabButton(index, QTabBar::RightSide, btnClose);
    // The screen asks to close (Escape): the same handler as its close button, once the key event
    // that asked is over.
    if (auto* aba = qobject_cast<TFormAba*>(form))
        QObject::connect(
            aba, &TFormAba::PedeFechar, btnClose,
            [fechar, btnClose] {
                if (fechar)
                    fechar(btnClose);
            },
            Qt::QueuedConnection);

    FListTabItem->insert(aKey, tab);
    FContainerParent->setCurrentWidget(tab);
    return shared_from_this();
}

QWidget* TControllerGerenciadorForm::GetForm(const QString& aValue)
{
    return FListForms ? FListForms->value(aValue).data() : nullptr;
}

iControllerGerenciadorFormPtr TControllerGerenciadorForm::RemoveForm(const QString& aValue)
{
    // Nothing happens unless the key is in both maps.
    if (!FListForms || !FListForms->contains(aValue) || !FListTabItem->contains(aValue))
        return shared_from_this();

    // Freed later rather than at once: the request may come from inside the screen's own handler.
    if (QWidget* form = FListForms->take(aValue))
        form->deleteLater();
    if (QWidget* tab = FListTabItem->take(aValue)) {
        if (FContainerParent) {
            // indexOf returns -1 when the page is no longer in the container, and then removeTab
            // is skipped.
            const int index = FContainerParent->indexOf(tab);
            if (index >= 0)
                FContainerParent->removeTab(index);
        }
        tab->hide();
        tab->setParent(nullptr);
        tab->deleteLater();
    }
    TTervalisUtilsGlobal::New()->LiberarMemoria();
    return shared_from_this();
}

} // namespace tervalis::controllers
