/*
 * Exercises TControllerThread, which runs a task on a worker and reports failures to the user. A
 * scripted dialog records every message instead of prompting, and reported internal errors append
 * a seven-line record to the log. initTestCase points the base directory and the log at a
 * temporary folder and stores a login name, so the records can be predicted. The tests rely on
 * WaitFor serving hand-overs to the UI thread, and on the final procedure seeing the task's
 * outcome. They also cover tasks nobody waits for, runners dropped mid-task and owners deleted
 * mid-task.
 */
#include "controllers/TControllerThread.h"
#include "controllers/TTervalisUtilsGlobal.h"
#include "core/EAbortTervalis.h"
#include "core/EAvisoTervalis.h"
#include "core/ExceptionTervalis.h"
#include "core/TModelUtilsLog.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TSessionStore.h"
#include "core/TervalisPaths.h"
#include "core/TervalisSystem.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace tervalis;
using controllers::TControllerThread;
using core::ExceptionTervalis;
using core::TScriptedMessageDlg;

namespace {

// Reads the file as UTF-8 and splits it on newlines, dropping the empty tail left by a final
// newline. A missing log gives an empty list, so a count taken before the first write is 0.
QStringList fileLines(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// True only on the thread that owns the application object, which these tests treat as the UI
// thread.
bool onUi()
{
    return QThread::currentThread() == qApp->thread();
}

} // namespace

class TestControllerThread : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void failureThenSuccess();
    void failureKinds_data();
    void failureKinds();
    void finalKnowsOutcomeWithoutWait();
    void syncronize();
    void waitForKeepsHandlingHandOvers();
    void freeRunningTask();
    void ownerGoneKeepsQuiet();
    void liberarMemoria();

private:
    // Holds both the base directory and the log, and is removed together with the test object.
    QTemporaryDir FDir;
    QString FLog;
};

void TestControllerThread::initTestCase()
{
    QVERIFY(FDir.isValid());
    core::SetBaseDirectory(FDir.path());
    // The log lives in the user's state folder, here a temporary one.
    qputenv("XDG_STATE_HOME", FDir.path().toUtf8());
    // The log path is read only after XDG_STATE_HOME is set, and the next check confirms it lies
    // inside the temporary folder.
    FLog = core::TModelUtilsLog::Instance()->Path();
    QVERIFY(FLog.startsWith(FDir.path()));
    core::TSessionStore::Instance().LoadDatabase();
    // The record's system-user line is expected to show this stored name.
    core::TSessionStore::Instance().SetItem(QStringLiteral("Login"), QStringLiteral("UserName"),
                                            QStringLiteral("Joana Análise"));
}

void TestControllerThread::failureThenSuccess()
{
    // Counts and keeps the messages shown while it exists; Count and Shown read them back.
    TScriptedMessageDlg dialog;
    // The line count taken before the task lets the test compare only this run's record.
    const qsizetype before = fileLines(FLog).size();
    const auto runner = TControllerThread::New();

    bool finalRan = false;
    bool finalOnUi = false;
    // Each setter returns the runner so the calls chain, and Thread starts the task.
    runner->Mesage(QStringLiteral("Teste"))
        ->OnFinalyProc([&] {
            finalRan = true;
            finalOnUi = onUi();
        })
        ->Thread([] {
            throw ExceptionTervalis(QStringLiteral("Erro ao gerar parcelas"),
                                    QStringLiteral("TModelFinanceiro"),
                                    QStringLiteral("Tervalis.Model.Financeiro"));
        });
    // After WaitFor the task, its final procedure and the error dialog have all finished, so every
    // check below sees the outcome.
    runner->WaitFor();

    QVERIFY(runner->GetErroThread());
    QVERIFY(finalRan);
    QVERIFY(finalOnUi);
    QVERIFY(runner->GetThread() == nullptr);
    QCOMPARE(dialog.Count(), 1);
    const auto shown = dialog.Shown().first();
    QCOMPARE(shown.Title, QStringLiteral("Tervalis - Erros internos do sistema"));
    // The question names the log file.
    QCOMPARE(shown.Question, QStringLiteral("Para ver o erro completo acesse o arquivo de log.\n") + FLog);
    QCOMPARE(shown.Body, QStringLiteral("Erro ao gerar parcelas"));
    QCOMPARE(shown.Icon, core::TMsgIcon::Error);
    QCOMPARE(shown.Type, core::TMsgType::OK);

    const QStringList record = fileLines(FLog).mid(before);
    // One timestamp banner plus six labelled lines.
    QCOMPARE(record.size(), 7);
    // The banner has twenty '=' on each side of a dd/mm/yyyy hh:mm:ss stamp, inside braces.
    QVERIFY(QRegularExpression(QStringLiteral(R"(^\{={20}\d\d/\d\d/\d{4} \d\d:\d\d:\d\d={20}\}$)"))
                .match(record[0])
                .hasMatch());
    const QStringList expected = {
        QStringLiteral("............ERRO DE THREAD............"),
        QStringLiteral("Usuário do Windows.......: ") + core::SystemUserName(),
        QStringLiteral("Usuário do Sistema.......: Joana Análise"),
        QStringLiteral("Classe Exceção...........: TModelFinanceiro"),
        QStringLiteral("Unit.....................: Tervalis.Model.Financeiro"),
        QStringLiteral("Erro.....................: Erro ao gerar parcelas"),
    };
    QCOMPARE(record.mid(1), expected);

    // The final procedure belonged to the failed task only.
    finalRan = false;
    // A second task on the same runner clears the error flag and must not rerun the earlier final
    // procedure.
    runner->Thread([] {});
    runner->WaitFor();
    QVERIFY(!runner->GetErroThread());
    QVERIFY(!finalRan);
    QCOMPARE(dialog.Count(), 1);
}

void TestControllerThread::failureKinds_data()
{
    // kind picks what the task throws: 0 std::runtime_error, 1 EAbortTervalis, 2 a message-only
    // ExceptionTervalis, 3 a plain int, 4 EAvisoTervalis, 5 an ExceptionTervalis carrying the
    // abort's text.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("body");
    QTest::newRow("runtime error is reported") << 0 << true << QStringLiteral("falhou");
    QTest::newRow("quiet abort shows nothing but fails") << 1 << false << QString();
    QTest::newRow("message-only application exception") << 2 << true << QStringLiteral("Só mensagem");
    QTest::newRow("anything else is reported") << 3 << true << QStringLiteral("Erro desconhecido.");
    // A refused rule is the user's business: a plain warning, no internal-error record.
    QTest::newRow("refused rule warns, logs nothing")
        << 4 << true << QStringLiteral("O valor da transferência deve ser maior que zero.");
    // Even when the abort's text is wrapped inside another exception, the failure still counts as
    // a cancel and is neither shown nor logged.
    QTest::newRow("wrapped cancel shows nothing") << 5 << false << QString();
}

void TestControllerThread::failureKinds()
{
    QFETCH(int, kind);
    QFETCH(bool, shown);
    QFETCH(QString, body);
    TScriptedMessageDlg dialog;
    const qsizetype before = fileLines(FLog).size();
    bool finalRan = false;
    bool failedSeenByFinal = false;
    const auto runner = TControllerThread::New();
    runner
        ->OnFinalyProc([&] {
            finalRan = true;
            // The flag is read inside the final procedure, so the runner must set it before
            // calling that procedure.
            failedSeenByFinal = runner->GetErroThread();
        })
        ->Thread([kind] {
            if (kind == 0)
                throw std::runtime_error("falhou");
            if (kind == 1)
                throw core::EAbortTervalis();
            if (kind == 2)
                throw ExceptionTervalis(QStringLiteral("Só mensagem"));
            if (kind == 4)
                throw core::EAvisoTervalis(
                    QStringLiteral("O valor da transferência deve ser maior que zero."),
                    QStringLiteral("TModel"), QStringLiteral("Tervalis.Model"));
            if (kind == 5)
                throw ExceptionTervalis(QStringLiteral("Erro ao gerar as transações: ") +
                                            QString::fromUtf8(core::EAbortTervalis().what()),
                                        QStringLiteral("TModel"), QStringLiteral("Tervalis.Model"));
            // A value that is not an exception must still be caught and reported with the generic
            // text.
            throw 42;
        });
    runner->WaitFor();
    QVERIFY(finalRan);
    // Every kind is a failure, and the final procedure already knows it.
    QVERIFY(failedSeenByFinal);
    QVERIFY(runner->GetErroThread());
    QCOMPARE(dialog.Count(), shown ? 1 : 0);
    const QStringList record = fileLines(FLog).mid(before);
    // A warning takes its own path: it writes no log lines and shows the attention icon.
    if (kind == 4) {
        QCOMPARE(record.size(), 0);
        QCOMPARE(dialog.Shown().first().Body, body);
        QCOMPARE(dialog.Shown().first().Icon, core::TMsgIcon::Attention);
        return;
    }
    // Reported failures log the full seven lines; silent ones log nothing.
    QCOMPARE(record.size(), shown ? 7 : 0);
    if (shown) {
        // A message-only exception shows and logs its message (it used to come out empty).
        QCOMPARE(dialog.Shown().first().Body, body);
        QCOMPARE(record.last(), QStringLiteral("Erro.....................: ") + body);
    }
}

// A task nobody waits for: its final procedure learns the outcome of that very task.
void TestControllerThread::finalKnowsOutcomeWithoutWait()
{
    TScriptedMessageDlg dialog;
    const auto runner = TControllerThread::New();
    QList<bool> seen;
    // The same runner fails and then succeeds, and each final procedure must see its own task's
    // result rather than the previous one's.
    for (bool falha : {true, false}) {
        bool done = false;
        runner
            ->OnFinalyProc([&] {
                seen << runner->GetErroThread();
                done = true;
            })
            ->Thread([falha] {
                if (falha)
                    throw std::logic_error("quebrou");
            });
        // No WaitFor is called; the polling macro spins the event loop until the final procedure
        // has run.
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    }
    QCOMPARE(seen, (QList<bool>{true, false}));
    // Only the failing pass shows a dialog.
    QCOMPARE(dialog.Count(), 1);
    QCOMPARE(dialog.Shown().first().Body, QStringLiteral("quebrou"));
}

void TestControllerThread::syncronize()
{
    const auto runner = TControllerThread::New();
    // On the UI thread it runs at once.
    bool ranAtOnce = false;
    // Called on the UI thread, Syncronize runs the procedure directly before returning.
    runner->Syncronize([&] { ranAtOnce = onUi(); });
    QVERIFY(ranAtOnce);

    std::atomic<bool> workerDone{false};
    std::atomic<bool> handedOnUi{false};
    std::atomic<bool> valueSeenAfter{false};
    std::atomic<bool> errorCameBack{false};
    // A plain int is enough, because the worker reads it only after Syncronize has returned from
    // the UI thread.
    int value = 0;
    runner->Thread([&] {
        runner->Syncronize([&] {
            handedOnUi = onUi();
            value = 42;
        });
        valueSeenAfter = value == 42; // Syncronize returned only after the procedure ran
        try {
            // The exception thrown on the UI side comes back to the worker, which catches it, so
            // the task itself ends without error.
            runner->Syncronize([] { throw std::runtime_error("no UI"); });
        } catch (const std::runtime_error&) {
            errorCameBack = true;
        }
        workerDone = true;
    });
    // The hand-overs are served while this macro polls; WaitFor is called only afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(workerDone, 10000);
    QVERIFY(handedOnUi);
    QVERIFY(valueSeenAfter);
    QVERIFY(errorCameBack);
    runner->WaitFor();
    QVERIFY(!runner->GetErroThread());
}

void TestControllerThread::waitForKeepsHandlingHandOvers()
{
    TScriptedMessageDlg dialog;
    const auto runner = TControllerThread::New();
    int handed = 0;
    std::atomic<bool> timedOut{false};
    QSemaphore answered;
    bool finalRan = false;
    runner->OnFinalyProc([&] { finalRan = true; })->Thread([&] {
        for (int i = 0; i < 3; ++i) {
            // A queued call on qApp runs only when the UI thread processes events. Each pass waits
            // for its answer before posting the next.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    ++handed;
                    answered.release();
                },
                Qt::QueuedConnection);
            // Bounded: a WaitFor that does not handle hand-overs fails here instead of hanging.
            if (!answered.tryAcquire(1, 5000)) {
                timedOut = true;
                return;
            }
        }
        // This is the fourth hand-over, so handed reaches 4 only if every one was served during
        // the wait.
        runner->Syncronize([&] { ++handed; });
        // Failing after the hand-overs checks that the failure dialog is also shown within the
        // same WaitFor.
        throw ExceptionTervalis(QStringLiteral("depois"), QStringLiteral("C"), QStringLiteral("U"));
    });
    // WaitFor must keep processing events while blocked, or the worker's semaphore waits time out.
    runner->WaitFor();
    QVERIFY(!timedOut);
    QCOMPARE(handed, 4);
    QVERIFY(finalRan);
    QVERIFY(runner->GetErroThread());
    QCOMPARE(dialog.Count(), 1); // the end-of-task dialog ran during the wait
}

void TestControllerThread::freeRunningTask()
{
    TScriptedMessageDlg dialog;
    bool finalRan = false;
    QSemaphore go;
    {
        const auto runner = TControllerThread::New();
        runner->OnFinalyProc([&] { finalRan = true; })->Thread([&] {
            // The task holds here until the runner has gone out of scope, for at most five
            // seconds.
            go.tryAcquire(1, 5000);
            throw ExceptionTervalis(QStringLiteral("solto"), QStringLiteral("C"), QStringLiteral("U"));
        });
        // The caller goes on at once: nothing has been reported yet.
        QCOMPARE(dialog.Count(), 0);
        QVERIFY(!runner->GetErroThread());
    } // the runner is dropped while its task runs
    // Released only after the runner is destroyed; the report and the final procedure must still
    // arrive afterwards.
    go.release();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.Count(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(finalRan, 10000);
    QCOMPARE(dialog.Shown().first().Body, QStringLiteral("solto"));
}

// A failed task of a window that closed meanwhile (log-off during a background read) is not shown
// over whatever the user does next; one whose window is still there is.
void TestControllerThread::ownerGoneKeepsQuiet()
{
    TScriptedMessageDlg dialog;
    for (bool fechada : {true, false}) {
        // A bare owner is handed to Dono; deleting it before the task fails should keep the dialog
        // from being shown.
        auto* dono = new QObject;
        QSemaphore go;
        bool finalRan = false;
        const auto runner = TControllerThread::New();
        runner->Dono(dono)->OnFinalyProc([&] { finalRan = true; })->Thread([&] {
            go.tryAcquire(1, 5000);
            throw std::runtime_error("porta do servidor inválida");
        });
        // The owner is deleted while the task is still blocked on go.
        if (fechada)
            delete dono;
        go.release();
        QTRY_VERIFY_WITH_TIMEOUT(finalRan, 10000);
        // With the owner gone, the task still counts as failed and the final procedure still runs;
        // only the dialog is skipped.
        QVERIFY(runner->GetErroThread());
        if (!fechada)
            delete dono;
    }
    // The single dialog comes from the pass whose owner was still alive.
    QCOMPARE(dialog.Count(), 1);
}

void TestControllerThread::liberarMemoria()
{
    TScriptedMessageDlg dialog;
    const qsizetype before = fileLines(FLog).size();
    // LiberarMemoria starts a background task, and the fixed wait lets it end before the checks.
    controllers::TTervalisUtilsGlobal::New()->LiberarMemoria();
    // The trim is silent; let its task end and check nothing was reported.
    QTest::qWait(200);
    QCOMPARE(dialog.Count(), 0);
    QCOMPARE(fileLines(FLog).size(), before);
    // Calls the trim directly on the UI thread as well, after the checks have run.
    core::TrimWorkingSet(); // on the UI thread it also handles pending events
}

// The application object created here owns the thread that onUi compares against.
QTEST_MAIN(TestControllerThread)
#include "tst_controllers_thread.moc"
