#pragma once

#include <QMutex>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace tervalis::core {

// Typed publish/subscribe with synchronous delivery on the posting thread. A subscription lasts as
// long as the handle Subscribe returns; dropping the handle unsubscribes.
class EventBus final
{
public:
    using Subscription = std::shared_ptr<void>;

    // The process's bus.
    static EventBus& Default();

    template <class TEvent> [[nodiscard]] Subscription Subscribe(std::function<void(const TEvent&)> aHandler)
    {
        return add(std::type_index(typeid(TEvent)),
                   [h = std::move(aHandler)](const void* e) { h(*static_cast<const TEvent*>(e)); });
    }

    // Delivers aEvent to every current subscriber of its type, in subscription order.
    template <class TEvent> void Post(const TEvent& aEvent)
    {
        deliver(std::type_index(typeid(TEvent)), &aEvent);
    }

private:
    using Handler = std::function<void(const void*)>;
    struct Entry
    {
        quint64 Id;
        std::shared_ptr<Handler> Fn;
    };

    Subscription add(std::type_index aType, Handler aHandler);
    void remove(std::type_index aType, quint64 aId);
    void deliver(std::type_index aType, const void* aEvent);

    QMutex FMutex;
    std::map<std::type_index, std::vector<Entry>> FHandlers;
    quint64 FNextId = 1;
};

} // namespace tervalis::core
