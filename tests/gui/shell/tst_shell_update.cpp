/*
 * Tests the client's update path: parsing and ordering of version numbers, reading the update feed
 * from a local HTTP server, the strips that announce an update on the login and main windows,
 * refusal of unsafe packages, and the all-or-nothing copy of installed files. FeedServer runs an
 * httplib server on its own thread, and each test sets its answer. Each test then points
 * TControllerUpdate at it through the feed environment variable and calls Reset on the shared
 * instance before reading. All tests share one temporary directory, which initTestCase sets as
 * both the base and the configuration directory. Tests that save a configuration remove its file
 * before they end.
 */
#include "config/TModelConfiguracao.h"
#include "controllers/TController.h"
#include "controllers/TControllerJanelas.h"
#include "controllers/TControllerUpdate.h"
#include "core/ExceptionTervalis.h"
#include "core/TScriptedMessageDlg.h"
#include "core/TTervalisExceptions.h"
#include "core/TervalisPaths.h"
#include "fixtures/Loopback.h"
#include "views/login/TTervalisViewLogin.h"
#include "views/main/TViewMain.h"
#include "views/main/TViewRegistro.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace tervalis;
using controllers::TControllerUpdate;
using controllers::TVersion;

namespace {

// A local feed server whose answer each test sets; it counts the reads and can hold them.
class FeedServer
{
public:
    FeedServer()
    {
        // Every read is counted, then waits on FSolta while FSegurar is set. FEsperando counts the
        // reads parked in that wait, so a test can poll Esperando to learn that a read has arrived
        // and is being held. Status and body are read after the wait, under the same lock, so an
        // Answer given before the release is the one served.
        FServer.Get("/updates.ini", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(FMutex);
            ++FPedidos;
            ++FEsperando;
            FSolta.wait(lock, [this] { return !FSegurar; });
            --FEsperando;
            res.status = FStatus;
            res.set_content(FBody, "text/plain");
        });
        // The port is chosen and bound before the listening thread starts, so Url is valid as soon
        // as the constructor returns; listen_after_bind then blocks on FThread until stop.
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
        // Waits at most 500 × 10 ms = 5 s for the server to report running; if it never does, the
        // constructor returns anyway.
        for (int i = 0; i < 500 && !FServer.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Held reads are released first, so no handler stays parked in the wait while the server is
    // stopped and its thread joined.
    ~FeedServer()
    {
        Segurar(false);
        FServer.stop();
        FThread.join();
    }
    void Answer(int AStatus, const QByteArray& ABody)
    {
        std::lock_guard lock(FMutex);
        FStatus = AStatus;
        FBody = ABody.toStdString();
    }
    // While held, a read waits at the server without an answer.
    void Segurar(bool ASegurar)
    {
        {
            std::lock_guard lock(FMutex);
            FSegurar = ASegurar;
        }
        // The flag is changed under the lock and the notification sent after it is released; the
        // wait's predicate re-reads FSegurar, so a wake-up alone never lets a read through.
        FSolta.notify_all();
    }
    int Pedidos()
    {
        std::lock_guard lock(FMutex);
        return FPedidos;
    }
    int Esperando()
    {
        std::lock_guard lock(FMutex);
        return FEsperando;
    }
    // The server lives as long as the test object, so a test zeroes the count to see only the
    // reads it caused.
    void ZerarPedidos()
    {
        std::lock_guard lock(FMutex);
        FPedidos = 0;
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/updates.ini").arg(FPort); }

private:
    httplib::Server FServer;
    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FSolta;
    // True while reads must wait at the server without an answer.
    bool FSegurar = false;
    // Reads received since construction or the last ZerarPedidos.
    int FPedidos = 0;
    // Reads currently parked in the wait.
    int FEsperando = 0;
    // Status of the next answer; 200 until Answer sets another.
    int FStatus = 200;
    std::string FBody;
    int FPort = 0;
};

// Parent folders are made first, so nested paths such as lib/c.so can be written. A failed open
// records a test failure and returns from this helper only; the caller carries on.
void gravar(const QString& AArquivo, const QByteArray& AConteudo)
{
    QDir().mkpath(QFileInfo(AArquivo).path());
    QFile f(AArquivo);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(AArquivo));
    f.write(AConteudo);
}

// A file that cannot be opened reads as "<ausente>", so a comparison with expected content fails
// visibly instead of matching an empty file.
QByteArray ler(const QString& AArquivo)
{
    QFile f(AArquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

class tst_ShellUpdate : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;
    // A single server for every test; its port stays the same for the whole run.
    FeedServer FFeed;

    void useFeed(const QString& AUrl)
    {
        qputenv(TControllerUpdate::kFeedEnvironment, AUrl.toUtf8());
        TControllerUpdate::Instance().Reset();
    }

private Q_SLOTS:
    // Base and configuration directories both point into the temporary directory, so saved
    // configuration files stay inside it and go with it.
    void initTestCase()
    {
        core::SetBaseDirectory(FDir.path());
        config::TModelConfiguracao::SetDirectory(FDir.path());
        views::RegistrarViews();
    }

    void versionCompiledIn()
    {
        QCOMPARE(controllers::TController::New()->Login()->GetVersion(), QStringLiteral("1.0.0.0"));
    }

    void versionOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order"); // sign of a - b
        QTest::newRow("igual") << "1.0.0.0"
                               << "1.0.0.0" << 0;
        QTest::newRow("build") << "1.0.0.1"
                               << "1.0.0.0" << 1;
        QTest::newRow("release antes do build") << "1.0.1.0"
                                                << "1.0.0.9" << 1;
        QTest::newRow("numero, nao texto") << "1.10.0.0"
                                           << "1.9.0.0" << 1;
        QTest::newRow("major") << "1.0.0.0"
                               << "2.0.0.0" << -1;
        // These three rows show that an unreadable string, a version with three parts, and a part
        // above 65535 (here 70000) all compare equal to 0.0.0.0.
        QTest::newRow("ilegivel e nenhuma") << "abc"
                                            << "0.0.0.0" << 0;
        QTest::newRow("tres numeros e nenhuma") << "1.2.3"
                                                << "0.0.0.0" << 0;
        QTest::newRow("acima de 16 bits") << "1.0.0.70000"
                                          << "0.0.0.0" << 0;
    }
    void versionOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // The three-way result is folded to -1, 0 or 1 so it can be compared with the order
        // column.
        const auto cmp = TVersion::Parse(a) <=> TVersion::Parse(b);
        QCOMPARE(cmp < 0 ? -1 : (cmp > 0 ? 1 : 0), order);
    }

    // What the feed says, what the login controller answers, and what both strips show.
    void feed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("published");
        QTest::newRow("mesma versao")
            << 200 << QByteArray("[Tervalis.Client]\r\nVersion=1.0.0.0\r\n") << false << "1.0.0.0";
        QTest::newRow("build maior") << 200 << QByteArray("[Tervalis.Client]\nVersion = 1.0.0.1\n") << true
                                     << "1.0.0.1";
        QTest::newRow("versao menor")
            << 200 << QByteArray("[Tervalis.Client]\nVersion=0.9.9.9\n") << false << "0.9.9.9";
        QTest::newRow("secao sem Version")
            << 200 << QByteArray("[Tervalis.Client]\nPackage=https://x/y.tgz\n") << false << "0.0.0.0";
        QTest::newRow("outra secao") << 200 << QByteArray("[Outro.Programa]\nVersion=9.0.0.0\n") << false
                                     << "0.0.0.0";
        QTest::newRow("erro http") << 404 << QByteArray("[Tervalis.Client]\nVersion=9.0.0.0\n") << false
                                   << "0.0.0.0";
    }
    void feed()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, update);
        QFETCH(QString, published);
        FFeed.Answer(status, body);
        useFeed(FFeed.Url());
        const auto login = controllers::TController::New()->Login();
        QCOMPARE(login->GetUpdate(), update);
        QCOMPARE(login->GetVersionUpdate(), published);

        // The login window made at start-up shows the strip exactly when an update exists.
        TControllerUpdate::Instance().Reset();
        QPointer<views::TTervalisViewLogin> window = new views::TTervalisViewLogin;
        auto* strip = window->findChild<QWidget*>(QStringLiteral("LyInfoUpdate"));
        // The window reads the feed in the background, so the strip is checked only once the read
        // has finished.
        QTRY_VERIFY(!TControllerUpdate::Instance().LendoFeed());
        QCOMPARE(!strip->isHidden(), update);
        if (update)
            QCOMPARE(window->findChild<QLabel*>(QStringLiteral("txtUpdateInfo"))->text(),
                     QStringLiteral("Existe um atualização para o sistema. Versão disponível: ") + published);
        delete window.data();
    }

    // An unreachable feed is no update, and the login window still opens with its login button.
    void unreachable()
    {
        // Nothing listens on a free loopback port, so the feed read fails to connect.
        useFeed(QStringLiteral("http://127.0.0.1:%1/updates.ini").arg(testing::freeLoopbackPort()));
        config::TModelConfiguracao::New()
            ->Params()
            ->PoolerService(QStringLiteral("127.0.0.1"))
            ->PoolerPort(QStringLiteral("1"))
            ->PoolerName(QStringLiteral("tervalis"))
            ->UserName(QStringLiteral("u"))
            ->Password(QStringLiteral("p"))
            ->End()
            ->Salvar();
        // A failed read gives no update, as opposed to an exception or a blocked login.
        QVERIFY(!controllers::TController::New()->Login()->GetUpdate());
        QPointer<views::TTervalisViewLogin> window = new views::TTervalisViewLogin;
        QTRY_VERIFY(!TControllerUpdate::Instance().LendoFeed());
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("LyInfoUpdate"))->isHidden());
        QVERIFY(!window->findChild<QWidget*>(QStringLiteral("lyBtnLogin"))->isHidden());
        delete window.data();
        // The saved configuration is removed so later tests start without one.
        QFile::remove(config::TModelConfiguracao::FilePath());
    }

    // The install runs only a package named with its SHA-256 over HTTPS; otherwise nothing changes.
    void installRefused_data()
    {
        QTest::addColumn<QByteArray>("feed");
        // A well-formed hex SHA-256 digest, so the rows that carry it are refused for another
        // reason: a package over http, or a feed that is itself served over plain http by
        // FeedServer.
        const QByteArray digest = QCryptographicHash::hash("pacote", QCryptographicHash::Sha256).toHex();
        QTest::newRow("sem pacote") << QByteArray("[Tervalis.Client]\nVersion=2.0.0.0\n");
        QTest::newRow("sem SHA256") << QByteArray(
            "[Tervalis.Client]\nVersion=2.0.0.0\nPackage=https://example.invalid/p.tgz\n");
        QTest::newRow("pacote por http") << QByteArray(
            "[Tervalis.Client]\nVersion=2.0.0.0\nPackage=http://127.0.0.1/p.tgz\nSHA256=" + digest + "\n");
        QTest::newRow("SHA256 invalido") << QByteArray(
            "[Tervalis.Client]\nVersion=2.0.0.0\nPackage=https://example.invalid/p.tgz\nSHA256=abc\n");
        // Even a complete entry is refused when the feed itself did not come over HTTPS.
        QTest::newRow("feed por http") << QByteArray(
            "[Tervalis.Client]\nVersion=2.0.0.0\nPackage=https://example.invalid/p.tgz\nSHA256=" + digest +
            "\n");
    }
    void installRefused()
    {
        QFETCH(QByteArray, feed);
        FFeed.Answer(200, feed);
        useFeed(FFeed.Url());
        // The install folder holds one file standing for the program; after a refusal it must
        // still hold only that file, with its old content.
        QTemporaryDir install;
        QFile program(install.filePath(QStringLiteral("tervalis")));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("versao antiga");
        program.close();
        auto& update = TControllerUpdate::Instance();
        update.SetInstallDirectory(install.path());
        bool restarted = false;
        // The restart is replaced by a flag, so an install that went ahead would be seen without
        // the process restarting.
        update.SetRestart([&] { restarted = true; });

        core::TScriptedMessageDlg dlg(true);
        controllers::TController::New()->Login()->UpdateNow();
        // The refusal is shown asynchronously, so the test waits for the message rather than
        // checking at once.
        QTRY_COMPARE(dlg.Count(), 1);
        QVERIFY2(dlg.Shown().first().Body.startsWith(QStringLiteral("Atualização recusada")),
                 qPrintable(dlg.Shown().first().Body));
        QVERIFY(!restarted);
        QVERIFY(program.open(QIODevice::ReadOnly));
        QCOMPARE(program.readAll(), QByteArray("versao antiga"));
        // Exactly one entry means no downloaded, unpacked or set-aside file was left in the
        // install folder.
        QCOMPARE(
            QDir(install.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
        // The install folder and restart are put back to their defaults, because the controller
        // instance is shared with later tests.
        update.SetInstallDirectory(QString());
        update.SetRestart({});
    }

    // Five files replaced at once; when the third cannot be replaced, all five are the old ones
    // afterwards and nothing is left beside them.
    void installAllOrNothing_data()
    {
        QTest::addColumn<QString>("obstaculo");
        QTest::addColumn<bool>("instalado");
        QTest::newRow("tudo no lugar") << QString() << true;
        // The program folder holds a folder where the package has the third file.
        QTest::newRow("pasta no lugar do terceiro") << QStringLiteral("lib/c.so") << false;
        // The copy of the third file cannot be kept aside.
        QTest::newRow("copia do terceiro impedida") << QStringLiteral("lib/c.so.old") << false;
    }
    void installAllOrNothing()
    {
        QFETCH(QString, obstaculo);
        QFETCH(bool, instalado);
        const QStringList arquivos = {QStringLiteral("a.txt"), QStringLiteral("b"),
                                      QStringLiteral("lib/c.so"), QStringLiteral("reports/d.html"),
                                      QStringLiteral("tervalis")};
        QTemporaryDir alvo;
        QTemporaryDir pacote;
        // Each file gets an old copy in the target, except the obstacle's path, and a new copy in
        // the package. The package also has novo/e.txt, whose folder the target lacks. For row
        // "pasta no lugar do terceiro" the target holds old a.txt, b, reports/d.html and tervalis,
        // and a folder lib/c.so containing dentro.
        for (const QString& a : arquivos) {
            if (a != obstaculo)
                gravar(alvo.filePath(a), "antigo " + a.toUtf8());
            gravar(pacote.filePath(a), "novo " + a.toUtf8());
        }
        gravar(pacote.filePath(QStringLiteral("novo/e.txt")), "novo e");
        // The obstacle is a folder holding one file, so the third file's path, or the name its
        // set-aside copy would take, is occupied by something that cannot simply be overwritten.
        if (!obstaculo.isEmpty())
            gravar(alvo.filePath(obstaculo + QStringLiteral("/dentro")), "no caminho");

        QString erro;
        try {
            // Failure is reported as ExceptionTervalis; its message must name the file that could
            // not be replaced.
            TControllerUpdate::InstalarArquivos(pacote.path(), alvo.path());
        } catch (const core::ExceptionTervalis& e) {
            erro = e.AMessage();
        }
        // An empty message means the install went through; this must match the row's expectation.
        QCOMPARE(erro.isEmpty(), instalado);
        for (const QString& a : arquivos) {
            if (a == obstaculo)
                QCOMPARE(ler(alvo.filePath(a + QStringLiteral("/dentro"))), QByteArray("no caminho"));
            else
                QCOMPARE(ler(alvo.filePath(a)), (instalado ? "novo " : "antigo ") + a.toUtf8());
        }
        if (instalado) {
            QCOMPARE(ler(alvo.filePath(QStringLiteral("novo/e.txt"))), QByteArray("novo e"));
        } else {
            QVERIFY2(erro.contains(QStringLiteral("lib/c.so")), qPrintable(erro));
            // A folder that only the package has must not be created when the install is rolled
            // back.
            QVERIFY(!QFileInfo::exists(alvo.filePath(QStringLiteral("novo"))));
        }
        // No copy kept aside remains (the obstacle itself excepted).
        QDirIterator it(alvo.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // Any file ending in .old would be a set-aside copy left behind; the obstacle's own file
        // is named dentro, so it does not match.
        while (it.hasNext()) {
            const QString f = it.next();
            QVERIFY2(!f.endsWith(QStringLiteral(".old")), qPrintable(f));
        }
    }

    // The login window, a login and a log-off read the feed once each, in the background.
    void feedReadOncePerWindow()
    {
        // The configuration is saved so a login can be attempted against a pooler on a port where
        // nothing listens.
        core::TScriptedMessageDlg dlg(true);
        FFeed.Answer(200, "[Tervalis.Client]\nVersion=1.0.0.7\n");
        useFeed(FFeed.Url());
        config::TModelConfiguracao::New()
            ->Params()
            ->PoolerService(QStringLiteral("127.0.0.1"))
            ->PoolerPort(QString::number(testing::freeLoopbackPort()))
            ->PoolerName(QStringLiteral("tervalis"))
            ->UserName(QStringLiteral("u"))
            ->Password(QStringLiteral("p"))
            ->End()
            ->Salvar();
        // The count is zeroed after setup, so the expected reads are 1 for the login window, 2
        // after the login and 3 after the log-off.
        FFeed.ZerarPedidos();
        QPointer<views::TTervalisViewLogin> login = new views::TTervalisViewLogin;
        QTRY_VERIFY(!login->findChild<QWidget*>(QStringLiteral("LyInfoUpdate"))->isHidden());
        QCOMPARE(FFeed.Pedidos(), 1);

        // The pooler does not answer, so the login itself fails; the main window is made first.
        try {
            // The pooler does not answer, so the login throws; the exception is ignored because
            // only the main window made before it is under test.
            controllers::TController::New()
                ->Login()
                ->Usuario(QStringLiteral("u"))
                ->Senha(QStringLiteral("p"))
                ->Login();
        } catch (const std::exception&) {
        }
        // The window registry's Main and Login are checked before being called, so a missing entry
        // fails the test instead of crashing it.
        QPointer<QWidget> main =
            controllers::Janelas().Main ? controllers::Janelas().Main()->Janela() : nullptr;
        QVERIFY(main);
        QTRY_VERIFY(!main->findChild<QWidget*>(QStringLiteral("LyUpdate"))->isHidden());
        QCOMPARE(FFeed.Pedidos(), 2);

        // The first login window is deleted before LogOff, which opens a new one through the
        // registry; that new window must do its own read.
        delete login.data();
        controllers::TController::New()->Login()->LogOff();
        login = controllers::Janelas().Login
                    ? qobject_cast<views::TTervalisViewLogin*>(controllers::Janelas().Login()->Janela())
                    : nullptr;
        QVERIFY(login);
        QTRY_VERIFY(!login->findChild<QWidget*>(QStringLiteral("LyInfoUpdate"))->isHidden());
        QCOMPARE(FFeed.Pedidos(), 3);
        delete login.data();
        delete main.data();
        QFile::remove(config::TModelConfiguracao::FilePath());
    }

    // A feed that does not answer never holds the window: it is made while the read waits, and
    // the strip appears once the answer comes.
    void feedNeverBlocksTheWindow()
    {
        FFeed.Answer(200, "[Tervalis.Client]\nVersion=3.0.0.0\n");
        useFeed(FFeed.Url());
        // Reads are held before the window is made, so its constructor runs while the feed gives
        // no answer.
        FFeed.Segurar(true);
        QPointer<views::TTervalisViewLogin> login = new views::TTervalisViewLogin;
        auto* strip = login->findChild<QWidget*>(QStringLiteral("LyInfoUpdate"));
        // Reaching one held read proves the window was made while the read is still pending.
        QTRY_COMPARE(FFeed.Esperando(), 1);
        // The strip stays hidden until an answer arrives.
        QVERIFY(strip->isHidden());
        // Releasing the read lets the answer through; the strip then appears with the published
        // 3.0.0.0.
        FFeed.Segurar(false);
        QTRY_VERIFY(!strip->isHidden());
        QCOMPARE(login->findChild<QLabel*>(QStringLiteral("txtUpdateInfo"))->text(),
                 QStringLiteral("Existe um atualização para o sistema. Versão disponível: 3.0.0.0"));
        delete login.data();
    }
};

// A custom main replaces QTEST_MAIN so the tests run under the client's TTervalisApplication, with
// one scripted message dialog kept alive for the whole run.
int main(int argc, char** argv)
{
    core::TTervalisApplication app(argc, argv);
    core::TScriptedMessageDlg dlg;
    tst_ShellUpdate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shell_update.moc"
