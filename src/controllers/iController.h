#pragma once

#include "controllers/access/iModelControleAcesso.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "controllers/iControllerForms.h"
#include "controllers/iControllerLogin.h"
#include "controllers/iControllerThread.h"
#include "core/iUtilsFactory.h"
#include "model/iModelFactory.h"
#include "reports/documents/iModelRelatorio.h"

class QTabWidget;

namespace tervalis::controllers {

// The root controller every window makes for itself. Members are made on their first request and
// the same one returned afterwards; two controllers never share members.
class iController
{
public:
    virtual ~iController() = default;
    // The screen opener over the tab container and the tabs' close handler; the arguments are used
    // on the first call only.
    virtual iControllerFormsPtr Views(QTabWidget* AContainerParent, TNotifyEvent AFechar) = 0;
    // The detail-screen opener over the given container; the argument is used on the first call only.
    virtual iControllerFormsByEventsPtr Events(QTabWidget* AContainerParent) = 0;
    virtual model::iModelFactoryPtr Model() = 0;
    // The documents (the model layer does not show them).
    virtual reports::iModelRelatoriosFactory::Ptr Relatorios() = 0;
    // Applying permissions to the main window and the permission trees (walks menus and actions).
    virtual iModelControleAcessoPtr ControleAcesso() = 0;
    virtual core::iUtilsFactoryPtr Utils() = 0;
    virtual iControllerLoginPtr Login() = 0;
    virtual iControllerThreadPtr Thread() = 0;
};
using iControllerPtr = std::shared_ptr<iController>;

} // namespace tervalis::controllers
