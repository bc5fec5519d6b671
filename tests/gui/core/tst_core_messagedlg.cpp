/*
 * Checks the modal message dialog in two ways: the real dialog driven by keystrokes, and the
 * scripted answerer with queued answers. In the real-dialog test, a timer polls every 20 ms for
 * the active modal widget, records its title and button captions, then sends one key. A
 * five-second single shot closes any dialog still open, so the blocking call cannot hang. The
 * scripted test queues a single yes answer. It checks that a later question falls back to the
 * default and that every request is recorded with its fields.
 */
#include "core/TScriptedMessageDlg.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tervalis::core;

class TestMessageDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void realDialogKeys_data();
    void realDialogKeys();
    void scriptedAnswerer();
};

void TestMessageDlg::realDialogKeys_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("buttons");
    // Button captions name their keys: Enter answers yes, Escape answers no.
    const QStringList yesNo = {QStringLiteral("SIM (ENTER)"), QStringLiteral("NÃO (ESC)")};
    QTest::newRow("question, Enter is yes") << true << int(Qt::Key_Return) << true << yesNo;
    QTest::newRow("question, Escape is no") << true << int(Qt::Key_Escape) << false << yesNo;
    // Key_Enter, the keypad key, must accept just as Key_Return does.
    QTest::newRow("OK, Enter") << false << int(Qt::Key_Enter) << true
                               << QStringList{QStringLiteral("OK (ENTER)")};
}

void TestMessageDlg::realDialogKeys()
{
    QFETCH(bool, question);
    QFETCH(int, key);
    QFETCH(bool, answer);
    QFETCH(QStringList, buttons);

    QStringList seenButtons;
    QString seenTitle;
    // Answers the real modal dialog once it is up; a second timer closes it should the key not.
    QTimer press;
    press.setInterval(20);
    connect(&press, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Keeps polling until the modal loop has actually shown the dialog.
        if (!dialog)
            return;
        // Stopped before the key is sent, so the dialog is answered only once.
        press.stop();
        seenTitle = dialog->windowTitle();
        // Captions are gathered in findChildren order, which the expected list follows.
        for (auto* b : dialog->findChildren<QPushButton*>())
            seenButtons << b->text();
        QTest::keyClick(dialog, Qt::Key(key));
    });
    press.start();
    QTimer::singleShot(5000, this, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(-1);
    });

    MessageDlgRequest request;
    request.Title = QStringLiteral("Sistema");
    request.Question = QStringLiteral("Deseja continuar?");
    request.Body = QStringLiteral("Texto");
    request.Icon = question ? TMsgIcon::Question : TMsgIcon::Message;
    request.Type = question ? TMsgType::Question : TMsgType::OK;
    // Blocks inside the modal loop; the timers above run within it.
    QCOMPARE(ShowModalMessageDlg(request), answer);
    QCOMPARE(seenTitle, QStringLiteral("Sistema"));
    QCOMPARE(seenButtons, buttons);
}

void TestMessageDlg::scriptedAnswerer()
{
    TScriptedMessageDlg dialog(false);
    // One yes answer for the first question only.
    dialog.Answer(true);
    auto dlg = THDMessageDlg::New();
    dlg->MsgTitle(QStringLiteral("T"))->MsgQuestion(QStringLiteral("Q"))->MsgType(TMsgType::Question);
    QVERIFY(dlg->DisplayQuestion());
    QVERIFY(!dlg->DisplayQuestion()); // queue empty: default answer
    // The builder keeps the title set earlier, so this third request still carries "T".
    dlg->MsgBody(QStringLiteral("B"))->MsgIcon(TMsgIcon::Attention)->MsgType(TMsgType::OK)->DisplayMessage();
    const auto shown = dialog.Shown();
    // Two questions and one message, recorded in the order they were made.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown[0].AsQuestion);
    QVERIFY(!shown[2].AsQuestion);
    QCOMPARE(shown[2].Body, QStringLiteral("B"));
    QCOMPARE(shown[2].Icon, TMsgIcon::Attention);
    QCOMPARE(shown[2].Title, QStringLiteral("T"));
}

QTEST_MAIN(TestMessageDlg)
#include "tst_core_messagedlg.moc"
