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
template <class TEventPtr> class iEventSubscriber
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

// The screens' subscriptions to the process's one event bus (core::EventBus): a screen registers
// itself once and receives every kind it implements a handler for, until it unregisters or is
// destroyed. Events are posted on core::EventBus::Default() itself.
class TEventSubscribers final
{
public:
    static TEventSubscribers& Default();

    // Subscribes every handler the screen implements; a second registration does nothing.
    void RegisterSubscriberForEvents(QObject* ASubscriber);
    bool IsRegisteredForEvents(QObject* ASubscriber) const;
    // Takes effect at once, also for a post being delivered right now.
    void UnregisterForEvents(QObject* ASubscriber);

private:
    TEventSubscribers() = default;
    template <class TEventPtr>
    void subscribe(QObject* ASubscriber, std::vector<core::EventBus::Subscription>& AOut);

    std::map<QObject*, std::vector<core::EventBus::Subscription>> FSubscribers;
};

} // namespace tervalis::controllers
