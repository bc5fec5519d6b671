#pragma once

#include "controllers/events/TEventForms.h"
#include "core/EventBus.h"

#include <QPointer>
#include <QString>

#include <map>
#include <vector>

class QObject;

namespace tervalis::controllers {

// What a detail screen implements to receive one kind of event: its handler, run synchronously on
// the posting thread. A screen may implement several kinds.
template <class TEventPtr>
class iEventSubscriber
{
public:
    virtual ~iEventSubscriber() = default;
    virtual void onResult(const TEventPtr& AEvent) = 0;
};
using iEventSubscriberCliente = iEventSubscriber<iEventClientePtr>;
using iEventSubscriberExpedicao = iEventSubscriber<iEventExpedicaoPtr>;
using iEventSubscriberPortaria = iEventSubscriber<iEventPortariaPtr>;
using iEventSubscriberProposta = iEventSubscriber<iEventPropostaPtr>;
using iEventSubscriberSolicitacao = iEventSubscriber<iEventSolicitacaoPtr>;
using iEventSubscriberUsuario = iEventSubscriber<iEventUsuarioPtr>;

// The screens' view of the process's event bus: a screen registers itself once and receives every
// kind it implements a handler for, until it unregisters or is destroyed.
class TEventBus final
{
public:
    static TEventBus& Default();

    // Delivers the payload to every registered subscriber of its kind; the context is not used.
    template <class TEventPtr>
    void Post(const TEventPtr& AEvent, const QString& AContext = {})
    {
        Q_UNUSED(AContext);
        core::EventBus::Default().Post<TEventPtr>(AEvent);
    }

    // Subscribes every handler the screen implements; a second registration does nothing.
    void RegisterSubscriberForEvents(QObject* ASubscriber);
    bool IsRegisteredForEvents(QObject* ASubscriber) const;
    // Takes effect at once, also for a post being delivered right now.
    void UnregisterForEvents(QObject* ASubscriber);

private:
    TEventBus() = default;
    template <class TEventPtr>
    void subscribe(QObject* ASubscriber, std::vector<core::EventBus::Subscription>& AOut);

    std::map<QObject*, std::vector<core::EventBus::Subscription>> FSubscribers;
};

} // namespace tervalis::controllers
