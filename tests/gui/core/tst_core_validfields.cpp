/*
 * Checks the required-field validator on a page of controls. For eight control kinds, an empty
 * required control must be refused with one error dialog and an abort exception, and must receive
 * focus; filled or unmarked controls pass. makeControl builds each kind empty or filled, using
 * special-value text or an input mask so that empty dates and times look blank. The other tests
 * show that the first failure is chosen by child order, not by the order controls were marked, and
 * that only direct children of the checked widget are examined.
 */
#include "core/EAbortTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TValidFilds.h"
#include "core/TervalisTag.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace tervalis::core;

namespace {

// One control of the given kind, empty or filled as asked.
QWidget* makeControl(const QString& aKind, bool aFilled, QWidget* aParent)
{
    if (aKind == u"edit") {
        auto* w = new QLineEdit(aParent);
        w->setText(aFilled ? QStringLiteral(" ") : QString()); // a single blank counts as filled
        return w;
    }
    if (aKind == u"combo") {
        auto* w = new QComboBox(aParent);
        w->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
        // Index -1 leaves no item selected, which is the empty state.
        w->setCurrentIndex(aFilled ? 1 : -1);
        return w;
    }
    if (aKind == u"memo") {
        auto* w = new QPlainTextEdit(aParent);
        w->setPlainText(aFilled ? QStringLiteral("obs") : QString());
        return w;
    }
    if (aKind == u"richmemo") {
        auto* w = new QTextEdit(aParent);
        w->setPlainText(aFilled ? QStringLiteral("obs") : QString());
        return w;
    }
    if (aKind == u"date") {
        auto* w = new QDateEdit(aParent);
        // With special-value text, the minimum date shows as the placeholder, so setting the date
        // to the minimum makes the control look empty.
        w->setSpecialValueText(QStringLiteral("__/__/____"));
        w->setMinimumDate(QDate(1900, 1, 1));
        w->setDate(aFilled ? QDate(2024, 5, 10) : w->minimumDate());
        return w;
    }
    if (aKind == u"time") {
        auto* w = new QTimeEdit(aParent);
        w->setSpecialValueText(QStringLiteral("__:__:__"));
        // The minimum time likewise shows the placeholder text, so it serves as the empty state.
        w->setTime(aFilled ? QTime(8, 30) : w->minimumTime());
        return w;
    }
    if (aKind == u"maskeddate") {
        auto* w = new QLineEdit(aParent);
        // With "_" as the blank character, an untouched field shows only placeholders and
        // separators.
        w->setInputMask(QStringLiteral("99/99/9999;_"));
        if (aFilled)
            w->setText(QStringLiteral("10/05/2024"));
        return w;
    }
    // Any kind not matched above becomes a masked time field.
    auto* w = new QLineEdit(aParent); // maskedtime
    w->setInputMask(QStringLiteral("99:99:99;_"));
    if (aFilled)
        w->setText(QStringLiteral("08:30:00"));
    return w;
}

} // namespace

class TestValidFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requiredControls_data();
    void requiredControls();
    void firstFailureInChildOrder();
    void nestedControlsNotExamined();
};

void TestValidFields::requiredControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("refused");
    const QStringList kinds = {QStringLiteral("edit"),       QStringLiteral("combo"),
                               QStringLiteral("memo"),       QStringLiteral("richmemo"),
                               QStringLiteral("date"),       QStringLiteral("time"),
                               QStringLiteral("maskeddate"), QStringLiteral("maskedtime")};
    for (const QString& kind : kinds) {
        // Three rows per kind: required and empty is refused; required and filled, or empty but
        // not required, pass.
        QTest::addRow("%s empty", qPrintable(kind)) << kind << true << false << true;
        QTest::addRow("%s filled", qPrintable(kind)) << kind << true << true << false;
        QTest::addRow("%s empty, not required", qPrintable(kind)) << kind << false << false << false;
    }
}

void TestValidFields::requiredControls()
{
    QFETCH(QString, kind);
    QFETCH(bool, required);
    QFETCH(bool, filled);
    QFETCH(bool, refused);

    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* other = new QLineEdit(QStringLiteral("preenchido"), &page);
    layout->addWidget(other);
    QWidget* control = makeControl(kind, filled, &page);
    layout->addWidget(control);
    // The caption goes on the tooltip in the unrequired case, so the control differs from the
    // required case only by the SetRequired call.
    if (required)
        SetRequired(control, QStringLiteral("Razão Social"));
    else
        control->setToolTip(QStringLiteral("Razão Social"));
    page.show();
    QApplication::setActiveWindow(&page);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &page, 5000);
    // Focus starts on the other field, so the focus check below shows that the validator moved it.
    other->setFocus();

    TScriptedMessageDlg dialog;
    bool aborted = false;
    try {
        // CheckFilds signals a refusal by throwing EAbortTervalis after showing its dialog.
        TValidFilds::New()->CheckFilds(&page);
    } catch (const EAbortTervalis&) {
        aborted = true;
    }
    QCOMPARE(aborted, refused);
    QCOMPARE(dialog.Count(), refused ? 1 : 0);
    if (refused) {
        const MessageDlgRequest shown = dialog.Shown().first();
        QCOMPARE(shown.Title, QStringLiteral("Sistema"));
        QCOMPARE(shown.Question, QStringLiteral("Campos obrigatórios."));
        // The body puts the caption between "O campo," and ", precisa ser preenchido!".
        QCOMPARE(shown.Body, QStringLiteral("O campo, Razão Social, precisa ser preenchido!"));
        QCOMPARE(shown.Icon, TMsgIcon::Error);
        QCOMPARE(shown.Type, TMsgType::OK);
        // Focus may move after the call returns, so it is polled.
        QTRY_VERIFY_WITH_TIMEOUT(control->hasFocus(), 5000);
    }
}

void TestValidFields::firstFailureInChildOrder()
{
    QWidget page;
    auto* first = new QLineEdit(&page);
    auto* second = new QComboBox(&page);
    // The second control is marked first, yet the first child is reported, so order comes from the
    // children and not from marking.
    SetRequired(second, QStringLiteral("Cidade"));
    SetRequired(first, QStringLiteral("Nome"));
    TScriptedMessageDlg dialog;
    QVERIFY_THROWS_EXCEPTION(EAbortTervalis, TValidFilds::New()->CheckFilds(&page));
    QCOMPARE(dialog.Count(), 1);
    QCOMPARE(dialog.Shown().first().Body, QStringLiteral("O campo, Nome, precisa ser preenchido!"));
}

void TestValidFields::nestedControlsNotExamined()
{
    QWidget page;
    auto* box = new QWidget(&page);
    auto* nested = new QLineEdit(box);
    SetRequired(nested, QStringLiteral("Telefone"));
    TScriptedMessageDlg dialog;
    // The line edit is a grandchild of page, so nothing is shown and nothing is thrown.
    TValidFilds::New()->CheckFilds(&page);
    QCOMPARE(dialog.Count(), 0);
    // The same control checked as a direct child is refused.
    QVERIFY_THROWS_EXCEPTION(EAbortTervalis, TValidFilds::New()->CheckFilds(box));
}

QTEST_MAIN(TestValidFields)
#include "tst_core_validfields.moc"
