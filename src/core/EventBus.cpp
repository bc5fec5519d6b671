/*
 * Keeps, per event type, a list of handlers tagged with increasing ids. add appends a handler and
 * returns a handle whose deleter calls remove with that id. deliver calls a snapshot of the list
 * for the posted type.
 */
#include "core/EventBus.h"

#include <QMutexLocker>

namespace tervalis::core {

EventBus& EventBus::Default()
{
    // This function-local static is built on first use, and the language makes that construction
    // thread-safe.
    static EventBus bus;
    return bus;
}

EventBus::Subscription EventBus::add(std::type_index aType, Handler aHandler)
{
    QMutexLocker lock(&FMutex);
    // Ids are never reused, so removing by id can never drop a later subscriber of the same type.
    const quint64 id = FNextId++;
    FHandlers[aType].push_back({id, std::make_shared<Handler>(std::move(aHandler))});
    // The handle's deleter unsubscribes; the bus is process-wide or outlives its handles.
    return Subscription(reinterpret_cast<void*>(static_cast<quintptr>(id)),
                        [this, aType, id](void*) { remove(aType, id); });
}

void EventBus::remove(std::type_index aType, quint64 aId)
{
    QMutexLocker lock(&FMutex);
    auto it = FHandlers.find(aType);
    if (it == FHandlers.end())
        return;
    std::erase_if(it->second, [aId](const Entry& e) { return e.Id == aId; });
}

void EventBus::deliver(std::type_index aType, const void* aEvent)
{
    std::vector<Entry> handlers;
    {
        QMutexLocker lock(&FMutex);
        auto it = FHandlers.find(aType);
        if (it == FHandlers.end())
            return;
        handlers = it->second; // a handler may subscribe or unsubscribe while we deliver
    }
    // Handlers run outside the lock, so a handler may post, subscribe or drop its handle without
    // deadlocking on the non-recursive mutex. The entries share Fn, so a handler removed during
    // delivery still finishes.
    for (const Entry& e : handlers)
        (*e.Fn)(aEvent);
}

} // namespace tervalis::core
