/*
 * Tests how a master screen opens a detail page inside its own tab control through events, and how
 * going back or closing the master removes it. DetailForm subscribes to client events when built
 * and unsubscribes when destroyed; static counters track live and created instances, and init
 * resets them after flushing deferred deletes. MasterForm builds a tab widget with a hidden bar,
 * creates a forms-by-events controller on it, and registers itself under "Cliente" for back
 * notifications. The tests check that reopening reuses one detail page, and that going back
 * restores the master's page and schedules the detail for deletion. They also check that unknown
 * or closed keys raise an error and that each event kind reaches only its own subscribers.
 */
#include "controllers/TControllerGerenciadorForm.h"
#include "controllers/events/TControllerEventsNotify.h"
#include "controllers/events/TControllerFormsByEvents.h"
#include "controllers/events/TEventSubscribers.h"
#include "core/ExceptionTervalis.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace tervalis;
using namespace tervalis::controllers;

namespace {

const QString kMasterKey = QStringLiteral("Cliente");

void flushDeletes()
{
    // Objects freed with deleteLater go only when DeferredDelete events are sent, which this
    // forces outside an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The engineers screen of a client, reduced to what the events touch.
class DetailForm final : public QWidget, public iEventSubscriberCliente
{
public:
    // Static so tests can count forms the controller creates and deletes; init requires Alive to
    // be 0 before each test.
    static inline int Alive = 0;
    static inline int Created = 0;

    DetailForm()
    {
        ++Alive;
        ++Created;
        auto* rec = new QWidget(this);
        rec->setObjectName(QStringLiteral("RecBackgroud"));
        FLista = new QLineEdit(rec);
        FLista->setObjectName(QStringLiteral("lista"));
        // Subscribing in the constructor and unsubscribing in the destructor ties the subscription
        // to the form's lifetime.
        TEventSubscribers::Default().RegisterSubscriberForEvents(this);
    }
    ~DetailForm() override
    {
        TEventSubscribers::Default().UnregisterForEvents(this);
        --Alive;
    }
    void onResult(const iEventClientePtr& AEvent) override
    {
        ++Received;
        FCodigoCliente = QString::number(AEvent->CodigoCliente());
        // What SetEntidade would do: the list now shows this parent's rows.
        FLista->setText(QStringLiteral("engenheiros de ") + FCodigoCliente);
    }

    int Received = 0;
    QString FCodigoCliente;
    // A QPointer, so it becomes null if the list widget is destroyed.
    QPointer<QLineEdit> FLista;
};

// A client screen as a master: TabControlMain with its own page, an opener and a back handler.
class MasterForm final : public QWidget, public iEventToBack
{
public:
    MasterForm()
    {
        auto* rec = new QWidget(this);
        rec->setObjectName(QStringLiteral("RecBackgroud"));
        auto* layout = new QVBoxLayout(rec);
        TabControlMain = new QTabWidget(rec);
        TabControlMain->setObjectName(QStringLiteral("TabControlMain"));
        // The bar is hidden, so pages are switched only in code.
        TabControlMain->tabBar()->hide();
        TabItemMain = new QWidget;
        TabItemMain->setObjectName(QStringLiteral("TabItemMain"));
        edtPesquisa = new QLineEdit(TabItemMain);
        // addTab reparents the page, which was created without a parent.
        TabControlMain->addTab(TabItemMain, QStringLiteral("Clientes"));
        layout->addWidget(TabControlMain);
        // The controller adds detail pages to this tab widget.
        FEvents = TControllerFormsByEvents::New(TabControlMain);
        // NotiFyEvent("Cliente") finds the master through this registration; the destructor
        // removes it, so a closed master no longer answers.
        TExecuteOnClose::Instance()->RegisterEventToBack(kMasterKey, this);
    }
    ~MasterForm() override { TExecuteOnClose::Instance()->UnRegisterEventToBack(kMasterKey); }

    void AbrirEngenheiros(int ACodigo)
    {
        // The detail page is obtained before the notify, so a newly created form is already
        // subscribed when the event is sent.
        FEvents->GetViewCliente();
        FEvents->GetEvent()->EventCliente()->CodigoCliente(ACodigo)->NotifyCliente();
    }
    void EventToBack() override
    {
        ++Backs;
        TabControlMain->setCurrentWidget(TabItemMain);
        // The master's own page is made current first, then the detail page is removed; the tests
        // expect it unsubscribed at once and deleted later.
        FEvents->RemoveViewCliente();
    }

    QTabWidget* TabControlMain;
    QWidget* TabItemMain;
    QLineEdit* edtPesquisa;
    iControllerFormsByEventsPtr FEvents;
    int Backs = 0;
};

DetailForm* detailOf(MasterForm& AMaster)
{
    // Looks the form up through the concrete controller; dynamic_cast yields null if none is
    // present under the key or it is another type.
    return dynamic_cast<DetailForm*>(std::static_pointer_cast<TControllerFormsByEvents>(AMaster.FEvents)
                                         ->GetForm(DetailKeys::ClienteEngenheiro));
}

QString failureOf(const std::function<void()>& AStep)
{
    // Returns the message of an ExceptionTervalis the step throws, or an empty string if the step
    // completes; other exception types propagate.
    try {
        AStep();
    } catch (const core::ExceptionTervalis& e) {
        return e.AMessage();
    }
    return {};
}

// Counts what reaches a subscriber of another kind.
class PropostaListener final : public QObject, public iEventSubscriberProposta
{
public:
    void onResult(const iEventPropostaPtr& AEvent) override
    {
        ++Received;
        Proposta = AEvent->CodigoProposta();
        Ponto = AEvent->CodigoPropostaPontoColeta();
        Identificador = AEvent->CodigoIdentificador();
    }
    int Received = 0;
    int Proposta = 0;
    int Ponto = 0;
    QString Identificador;
};

} // namespace

class tst_EventsForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TControllerFormsByEvents::RegisterForm(DetailKeys::ClienteEngenheiro, [] { return new DetailForm; });
    }
    void init()
    {
        // Leftover deletes from an earlier test are run first, so the Alive check is exact.
        flushDeletes();
        QCOMPARE(DetailForm::Alive, 0);
        DetailForm::Created = 0;
    }

    void openingTwiceRefillsOnePage();
    void backReturnsToTheMasterAsItWas();
    void unregisteredKeyRaises_data();
    void unregisteredKeyRaises();
    void firstRegistrationKeepsTheKey();
    void closedMasterTakesItsDetail_data();
    void closedMasterTakesItsDetail();
    void kindsAreDistinct();
    void captionsOfTheDetailKeys();
};

void tst_EventsForms::openingTwiceRefillsOnePage()
{
    MasterForm master;
    master.AbrirEngenheiros(11);
    DetailForm* detail = detailOf(master);
    QVERIFY(detail);
    QCOMPARE(master.TabControlMain->count(), 2);
    QCOMPARE(master.TabControlMain->tabText(1), QStringLiteral("Cad Engenheiro"));
    QCOMPARE(detail->FCodigoCliente, QStringLiteral("11"));

    // Switching to the master's page before reopening shows that reopening makes the detail page
    // current again, as index 1.
    master.TabControlMain->setCurrentWidget(master.TabItemMain);
    master.AbrirEngenheiros(42);
    // The same pointer with Created still 1 shows reuse; Received 2 shows the second event reached
    // the same form.
    QCOMPARE(detailOf(master), detail);
    QCOMPARE(DetailForm::Created, 1);
    QCOMPARE(master.TabControlMain->count(), 2);
    QCOMPARE(master.TabControlMain->currentIndex(), 1);
    QCOMPARE(detail->Received, 2);
    QCOMPARE(detail->FLista->text(), QStringLiteral("engenheiros de 42"));
}

void tst_EventsForms::backReturnsToTheMasterAsItWas()
{
    MasterForm master;
    master.edtPesquisa->setText(QStringLiteral("Hidro"));
    // The text and cursor position are the state the master must still have after going back.
    master.edtPesquisa->setCursorPosition(2);
    master.AbrirEngenheiros(7);
    QPointer<DetailForm> detail = detailOf(master);
    QVERIFY(detail);

    // The notifier calls EventToBack on the object registered under the key.
    TControllerEventsNotify::Instance()->NotiFyEvent(kMasterKey);
    QCOMPARE(master.Backs, 1);
    QCOMPARE(master.TabControlMain->count(), 1);
    QCOMPARE(master.TabControlMain->currentWidget(), master.TabItemMain);
    QCOMPARE(master.edtPesquisa->text(), QStringLiteral("Hidro"));
    QCOMPARE(master.edtPesquisa->cursorPosition(), 2);
    // Unsubscribed at once, freed with the next deferred deletes.
    QVERIFY(!TEventSubscribers::Default().IsRegisteredForEvents(detail));
    flushDeletes();
    QVERIFY(detail.isNull());

    // Going back again with nothing open only shows the master's page.
    TControllerEventsNotify::Instance()->NotiFyEvent(kMasterKey);
    QCOMPARE(master.Backs, 2);
    QCOMPARE(master.TabControlMain->count(), 1);
}

void tst_EventsForms::unregisteredKeyRaises_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("never registered") << QStringLiteral("Expedicao");
    QTest::newRow("master closed") << kMasterKey;
}

void tst_EventsForms::unregisteredKeyRaises()
{
    QFETCH(QString, key);
    {
        // Building and destroying a master leaves "Cliente" unregistered, so both rows test a
        // missing key.
        MasterForm closed; // registers and unregisters "Cliente"
    }
    QVERIFY(!TExecuteOnClose::Instance()->IsRegisterEvent(key));
    // The error text is the key followed by " Não registrado para receber o evento!".
    QCOMPARE(failureOf([&] { TControllerEventsNotify::Instance()->NotiFyEvent(key); }),
             key + QStringLiteral(" Não registrado para receber o evento!"));
}

void tst_EventsForms::firstRegistrationKeepsTheKey()
{
    const QString key = QStringLiteral("Usuarios");
    QObject first, second;
    auto registry = TExecuteOnClose::Instance();
    registry->RegisterEventToBack(key, &first);
    // A second registration under the same key is ignored; the first object stays.
    registry->RegisterEventToBack(key, &second);
    QCOMPARE(registry->IsRegisterEvent(key), &first);
    registry->UnRegisterEventToBack(key);
    // Unregistering clears the key entirely.
    QCOMPARE(registry->IsRegisterEvent(key), nullptr);
    registry->UnRegisterEventToBack(key); // absent: nothing
}

void tst_EventsForms::closedMasterTakesItsDetail_data()
{
    QTest::addColumn<bool>("logOff");
    QTest::newRow("tab closed") << false;
    QTest::newRow("log-off") << true;
}

void tst_EventsForms::closedMasterTakesItsDetail()
{
    QFETCH(bool, logOff);
    // The main window's tabs, with the master as one of its screens.
    QTabWidget mainTabs;
    auto gerenciador = TControllerGerenciadorForm::New(&mainTabs, {});
    QPointer<MasterForm> master;
    // The factory keeps the created master in a QPointer, so the test can see when the manager
    // deletes it.
    gerenciador->AddForm(QStringLiteral("Clientes"), [&master] {
        master = new MasterForm;
        return master.data();
    });
    gerenciador->AddForm(QStringLiteral("Matriz"), [] { return new QWidget; });
    QVERIFY(master);
    master->AbrirEngenheiros(5);
    QPointer<DetailForm> detail = detailOf(*master);
    QVERIFY(detail);
    QVERIFY(TEventSubscribers::Default().IsRegisteredForEvents(detail));

    if (logOff) {
        // Log-off removes every form, here the other screen first; a closed tab removes only the
        // master.
        gerenciador->RemoveForm(QStringLiteral("Matriz"));
        gerenciador->RemoveForm(QStringLiteral("Clientes"));
    } else {
        gerenciador->RemoveForm(QStringLiteral("Clientes"));
    }
    // Flushed twice, so deletes posted while the first batch runs are also carried out.
    flushDeletes();
    flushDeletes();
    QVERIFY(master.isNull());
    QVERIFY(detail.isNull());
    QCOMPARE(DetailForm::Alive, 0);

    // Another client's master posting now reaches nobody left over.
    MasterForm other;
    other.AbrirEngenheiros(9);
    QCOMPARE(DetailForm::Alive, 1);
    QCOMPARE(detailOf(other)->Received, 1);
    // The new master has registered "Cliente" again, so going back now raises no error.
    QVERIFY(failureOf([] { TControllerEventsNotify::Instance()->NotiFyEvent(kMasterKey); }).isEmpty());
}

void tst_EventsForms::kindsAreDistinct()
{
    PropostaListener listener;
    TEventSubscribers::Default().RegisterSubscriberForEvents(&listener);
    // The second registration must not double delivery; Received is 1 after one notify.
    TEventSubscribers::Default().RegisterSubscriberForEvents(&listener); // once only
    MasterForm master;
    master.AbrirEngenheiros(3);
    // A client event does not reach a proposta subscriber.
    QCOMPARE(listener.Received, 0);

    // A separate event controller builds and sends the proposta event; the detail's count staying
    // at 1 shows kinds do not cross the other way either.
    auto eventos = TControllerEventForms::New();
    eventos->EventProposta()->CodigoProposta(12)->CodigoPropostaPontoColeta(34)->CodigoIdentificador(
        QStringLiteral("A1B2C3"));
    eventos->EventProposta()->NotifyProposta();
    QCOMPARE(listener.Received, 1);
    QCOMPARE(listener.Proposta, 12);
    QCOMPARE(listener.Ponto, 34);
    QCOMPARE(listener.Identificador, QStringLiteral("A1B2C3"));
    QCOMPARE(detailOf(master)->Received, 1);

    TEventSubscribers::Default().UnregisterForEvents(&listener);
    QVERIFY(!TEventSubscribers::Default().IsRegisteredForEvents(&listener));
    // After unregistering, a further notify delivers nothing.
    eventos->EventProposta()->NotifyProposta();
    QCOMPARE(listener.Received, 1);
}

void tst_EventsForms::captionsOfTheDetailKeys()
{
    // Every detail key must have a non-empty caption; a failure names the key.
    for (const QString& key : DetailKeys::All())
        QVERIFY2(!DetailKeys::Caption(key).isEmpty(), qPrintable(key));
    QCOMPARE(DetailKeys::Caption(DetailKeys::UsuarioPermissao), QStringLiteral("Permissões de Usurário"));
    QCOMPARE(DetailKeys::Caption(DetailKeys::ExpedicaoPatrimonio), QStringLiteral("Saída de Patrimônio"));
}

QTEST_MAIN(tst_EventsForms)
#include "tst_events_forms.moc"
