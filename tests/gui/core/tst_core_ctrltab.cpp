/*
 * Checks that an application-wide event filter swallows Tab whenever Control is held, while plain
 * Tab, Shift+Tab, Alt+Tab and other Control keys pass through. The data-driven keys test sends
 * real press and release events to a focused recorder widget and also asks the filter's static
 * predicate directly, so both paths must agree. The other two tests show the effect on a tab
 * widget and on a window shortcut. Each briefly removes the filter from the application object to
 * prove the key would act otherwise, then reinstalls it. initTestCase must run first, because it
 * installs the filter every later test relies on.
 */
#include "core/TCtrlTabFilter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using tervalis::core::TCtrlTabFilter;

namespace {

// Counts the presses and releases of one key (modifier keys arrive as their own events).
class KeyRecorder : public QWidget
{
public:
    int Key = 0;
    int Presses = 0;
    int Releases = 0;

protected:
    // The bool comparison converts to 0 or 1, so only events for Key add to the count; modifier
    // presses sent alongside it are ignored.
    void keyPressEvent(QKeyEvent* e) override { Presses += e->key() == Key; }
    void keyReleaseEvent(QKeyEvent* e) override { Releases += e->key() == Key; }
};

} // namespace

class TestCtrlTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keys_data();
    void keys();
    void tabWidgetDoesNotSwitch();
    void shortcutDoesNotFire();
};

void TestCtrlTab::initTestCase()
{
    // The returned pointer is the one later tests pass to removeEventFilter and
    // installEventFilter, so a repeated Install must hand back this same object.
    TCtrlTabFilter* filter = TCtrlTabFilter::Install(qApp);
    QVERIFY(filter);
    QCOMPARE(TCtrlTabFilter::Install(qApp), filter); // installed once
}

void TestCtrlTab::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
    // Shift+Tab arrives as Key_Backtab, so this row checks that the filter matches Backtab as well
    // as Tab when Control is held.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << true;
    QTest::newRow("Ctrl+Alt+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::AltModifier) << true;
    // Rows without Control, and Control with keys other than Tab, must reach the widget untouched.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Alt+Tab") << int(Qt::Key_Tab) << int(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << false;
    QTest::newRow("Ctrl+PgDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << false;
}

void TestCtrlTab::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, swallowed);

    KeyRecorder recorder;
    recorder.Key = key;
    recorder.setFocusPolicy(Qt::StrongFocus);
    recorder.show();
    QApplication::setActiveWindow(&recorder);
    // The wait makes sure the window is active before keys are sent, so the focused recorder is
    // the widget that receives them.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &recorder, 5000);

    QTest::keyPress(&recorder, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyRelease(&recorder, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // A swallowed key reaches neither handler, so both counts stay 0; a passed key counts exactly
    // one press and one release, e.g. Ctrl+A gives Presses 1 and Releases 1.
    QCOMPARE(recorder.Presses, swallowed ? 0 : 1);
    QCOMPARE(recorder.Releases, swallowed ? 0 : 1);

    // The event is built but never sent, so the static predicate is judged on its own against the
    // same expected verdict.
    const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(TCtrlTabFilter::ShouldSwallow(&press), swallowed);
}

void TestCtrlTab::tabWidgetDoesNotSwitch()
{
    QTabWidget tabs;
    tabs.addTab(new QLineEdit, QStringLiteral("Um"));
    tabs.addTab(new QLineEdit, QStringLiteral("Dois"));
    tabs.show();
    QApplication::setActiveWindow(&tabs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &tabs, 5000);
    // Focus sits on the first page's line edit, so the key travels from there as it would in
    // normal use.
    tabs.widget(0)->setFocus();

    QTest::keyClick(tabs.widget(0), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 0);
    // Without the filter the same key does switch tabs.
    TCtrlTabFilter* filter = TCtrlTabFilter::Install(qApp);
    // removeEventFilter and installEventFilter bracket a single click, so the filter is back
    // before the assertion and before any later test.
    qApp->removeEventFilter(filter);
    QTest::keyClick(tabs.widget(0), Qt::Key_Tab, Qt::ControlModifier);
    qApp->installEventFilter(filter);
    // Index 1 proves that the unfiltered click did move to the second page.
    QCOMPARE(tabs.currentIndex(), 1);
    tabs.widget(1)->setFocus();
    // From page 1, a filtered Ctrl+Tab must neither advance nor wrap back to page 0.
    QTest::keyClick(tabs.widget(1), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 1);
}

void TestCtrlTab::shortcutDoesNotFire()
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* ctrlTab = new QAction(&window);
    ctrlTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    auto* ctrlB = new QAction(&window);
    // Ctrl+B is another Control shortcut on the same window; it must still fire, showing the
    // filter drops only Tab.
    ctrlB->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    window.addAction(ctrlTab);
    window.addAction(ctrlB);
    int tabFired = 0;
    int bFired = 0;
    // The actions are children of the local window, so they and these connections are destroyed
    // before the captured counters go out of scope.
    connect(ctrlTab, &QAction::triggered, this, [&] { ++tabFired; });
    connect(ctrlB, &QAction::triggered, this, [&] { ++bFired; });
    window.show();
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &window, 5000);
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(tabFired, 0);
    QCOMPARE(bFired, 1);
    // Without the filter the shortcut fires, so the check above can fail.
    TCtrlTabFilter* filter = TCtrlTabFilter::Install(qApp);
    qApp->removeEventFilter(filter);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    qApp->installEventFilter(filter);
    // tabFired can only have become 1 through the single unfiltered click.
    QCOMPARE(tabFired, 1);
}

QTEST_MAIN(TestCtrlTab)
#include "tst_core_ctrltab.moc"
