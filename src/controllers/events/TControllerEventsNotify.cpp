/*
 * Keeps one process-wide registry of master screens by key, and one notifier that calls a master's
 * back handler. Both are function-local statics, made on the first Instance call. NotiFyEvent
 * looks the key up; it throws core::ExceptionTervalis when no live screen is there, and otherwise
 * calls EventToBack.
 */
#include "controllers/events/TControllerEventsNotify.h"

#include "core/ExceptionTervalis.h"

#include <QObject>

namespace tervalis::controllers {

iControllerEventsRegisterExecuteOnClosePtr TExecuteOnClose::Instance()
{
    static const iControllerEventsRegisterExecuteOnClosePtr registry(new TExecuteOnClose());
    return registry;
}

void TExecuteOnClose::RegisterEventToBack(const QString& Key, QObject* ASubscriber)
{
    // A key whose screen is gone is free again.
    if (FListSubscriber.value(Key))
        return;
    // Reached only when the key is absent or its QPointer has gone null, so insert overwrites a
    // dead entry.
    FListSubscriber.insert(Key, ASubscriber);
}

void TExecuteOnClose::UnRegisterEventToBack(const QString& Key)
{
    FListSubscriber.remove(Key);
}

QObject* TExecuteOnClose::IsRegisterEvent(const QString& Key)
{
    return FListSubscriber.value(Key).data();
}

iControllerEventsNotifyPtr TControllerEventsNotify::Instance()
{
    static const iControllerEventsNotifyPtr notify(new TControllerEventsNotify());
    return notify;
}

void TControllerEventsNotify::NotiFyEvent(const QString& AKey)
{
    QObject* subscriber = TExecuteOnClose::Instance()->IsRegisterEvent(AKey);
    if (!subscriber)
        throw core::ExceptionTervalis(AKey + kNaoRegistrado, QString::fromLatin1(kClassName),
                                      QString::fromLatin1(kUnitName));
    // A live screen that does not implement iEventToBack is skipped without any error.
    if (auto* back = dynamic_cast<iEventToBack*>(subscriber))
        back->EventToBack();
}

} // namespace tervalis::controllers
