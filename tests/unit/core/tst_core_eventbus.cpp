/*
 * Tests EventBus: Post calls only the handlers subscribed to that exact event type, in
 * subscription order. Subscribe returns a handle whose reset unsubscribes, and this also works
 * from inside a handler while its own event is being delivered.
 */
#include "core/EventBus.h"

#include <QStringList>
#include <QTest>

using tervalis::core::EventBus;

namespace {
struct TEventCliente
{
    int Codigo;
};
struct TEventProposta
{
    QString Numero;
};
} // namespace

class TestEventBus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversByTypeInOrder();
    void droppedHandleUnsubscribes();
    void unsubscribeDuringDelivery();
};

void TestEventBus::deliversByTypeInOrder()
{
    EventBus bus;
    QStringList seen;
    // a, b and p must stay alive for the whole test, because dropping a handle unsubscribes, as
    // shown below.
    auto a = bus.Subscribe<TEventCliente>(
        [&](const TEventCliente& e) { seen << QStringLiteral("a%1").arg(e.Codigo); });
    auto b = bus.Subscribe<TEventCliente>(
        [&](const TEventCliente& e) { seen << QStringLiteral("b%1").arg(e.Codigo); });
    auto p = bus.Subscribe<TEventProposta>([&](const TEventProposta& e) { seen << e.Numero; });
    bus.Post(TEventCliente{7});
    QCOMPARE(seen, (QStringList{QStringLiteral("a7"), QStringLiteral("b7")}));
    bus.Post(TEventProposta{QStringLiteral("P-1")});
    QCOMPARE(seen.last(), QStringLiteral("P-1"));
    QCOMPARE(seen.size(), 3);
}

void TestEventBus::droppedHandleUnsubscribes()
{
    EventBus bus;
    int count = 0;
    auto sub = bus.Subscribe<TEventCliente>([&](const TEventCliente&) { ++count; });
    bus.Post(TEventCliente{1});
    // After reset the handler is gone, so the second Post does not reach it.
    sub.reset();
    bus.Post(TEventCliente{2});
    QCOMPARE(count, 1);
}

void TestEventBus::unsubscribeDuringDelivery()
{
    EventBus bus;
    int count = 0;
    // Declared before Subscribe so the handler can capture it by reference and reset its own
    // subscription.
    EventBus::Subscription self;
    self = bus.Subscribe<TEventCliente>([&](const TEventCliente&) {
        ++count;
        self.reset();
    });
    bus.Post(TEventCliente{1});
    // The handler removed itself during the first delivery, so this Post reaches nobody and count
    // stays 1.
    bus.Post(TEventCliente{2});
    QCOMPARE(count, 1);
}

QTEST_APPLESS_MAIN(TestEventBus)
#include "tst_core_eventbus.moc"
