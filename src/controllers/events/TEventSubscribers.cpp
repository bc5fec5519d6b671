/*
 * Keeps, for each registered screen, its subscriptions on the process-wide core::EventBus.
 * Registration cross-casts the screen to each subscriber interface, subscribes a wrapper for every
 * kind it implements, and stores the handles under the screen's pointer. Before each call, the
 * wrappers check that map and a QPointer, so unregistering or destroying the screen stops
 * delivery.
 */
#include "controllers/events/TEventSubscribers.h"

#include <QObject>

namespace tervalis::controllers {

TEventSubscribers& TEventSubscribers::Default()
{
    // Built once, on the first call, by the language's rule for function-local statics; the
    // lambdas below capture its address.
    static TEventSubscribers bus;
    return bus;
}

template <class TEventPtr>
void TEventSubscribers::subscribe(QObject* ASubscriber, std::vector<core::EventBus::Subscription>& AOut)
{
    // Cross-cast from QObject to the interface. The result is null when the screen's class does
    // not implement this kind, and then nothing is subscribed.
    auto* handler = dynamic_cast<iEventSubscriber<TEventPtr>*>(ASubscriber);
    if (!handler)
        return;
    // Turns null once the screen is destroyed, which the raw handler pointer cannot tell.
    QPointer<QObject> guard(ASubscriber);
    AOut.push_back(core::EventBus::Default().Subscribe<TEventPtr>(
        [this, guard, ASubscriber, handler](const TEventPtr& AEvent) {
            // A subscriber dropped while this post is under way is not called any more.
            if (guard && FSubscribers.contains(ASubscriber))
                handler->onResult(AEvent);
        }));
}

void TEventSubscribers::RegisterSubscriberForEvents(QObject* ASubscriber)
{
    if (!ASubscriber || FSubscribers.contains(ASubscriber))
        return;
    std::vector<core::EventBus::Subscription> subscriptions;
    subscribe<iEventClientePtr>(ASubscriber, subscriptions);
    subscribe<iEventExpedicaoPtr>(ASubscriber, subscriptions);
    subscribe<iEventPortariaPtr>(ASubscriber, subscriptions);
    subscribe<iEventPropostaPtr>(ASubscriber, subscriptions);
    subscribe<iEventSolicitacaoPtr>(ASubscriber, subscriptions);
    subscribe<iEventUsuarioPtr>(ASubscriber, subscriptions);
    // A screen implementing no kind is not stored and gets no destroyed hook, so
    // IsRegisteredForEvents stays false for it.
    if (subscriptions.empty())
        return;
    FSubscribers.emplace(ASubscriber, std::move(subscriptions));
    // A screen destroyed without unregistering must not be called again.
    QObject::connect(ASubscriber, &QObject::destroyed,
                     [this, ASubscriber] { UnregisterForEvents(ASubscriber); });
}

bool TEventSubscribers::IsRegisteredForEvents(QObject* ASubscriber) const
{
    return FSubscribers.contains(ASubscriber);
}

void TEventSubscribers::UnregisterForEvents(QObject* ASubscriber)
{
    // Erasing an absent key does nothing, so the destroyed hook running after an explicit
    // unregister has no effect.
    FSubscribers.erase(ASubscriber);
}

} // namespace tervalis::controllers
