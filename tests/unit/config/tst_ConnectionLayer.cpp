/*
 * Tests the layer that turns stored setting texts into connection settings and the connection path
 * that reads a saved TModelConfiguracao and talks to a pooler over HTTP. The mapping tests are
 * table driven: each `_data` slot fills rows that the matching slot fetches and compares against
 * the `mapping::` functions. The network tests run against FakeServer, a local httplib server on a
 * free port that counts the POSTs it receives, so a test can check whether a request reached the
 * server or not. Tests that save settings first point TModelConfiguracao at the temporary
 * directory FDir, and cleanup clears that directory after every test function. connectFailure
 * reduces building a query connection to either the thrown message or a fixed "<connected>" text.
 */
#include "config/ConnectionMappings.h"
#include "config/PoolerClient.h"
#include "config/PoolerNamesCombo.h"
#include "config/TModelClientPoolerRDW.h"
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionQueryRDW.h"
#include "config/TModelConnectionRDW.h"
#include "core/ExceptionTervalis.h"

#include <httplib.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace tervalis;
using namespace tervalis::config;

// These declarations let the enums serve as QTest column types and be read back with QFETCH.
Q_DECLARE_METATYPE(tervalis::config::AuthMode)
Q_DECLARE_METATYPE(tervalis::config::TokenKind)
Q_DECLARE_METATYPE(tervalis::protocol::TextEncoding)

namespace {
// A throw-away HTTP server on a free port, answering every POST with the given handler.
struct FakeServer
{
    // Runs on `thread` until `stop()` is called in the destructor.
    httplib::Server server;
    std::thread thread;
    // Filled by `bind_to_any_port`, so tests read the real port only after construction.
    int port = 0;
    // Incremented on the server thread for each POST; atomic so the test thread can read it
    // without a data race.
    std::atomic<int> hits{0};
    explicit FakeServer(std::function<void(const httplib::Request&, httplib::Response&)> AHandler)
    {
        // The route pattern matches any path, so every POST is counted before the test's handler
        // runs; `this` is captured, so a FakeServer must stay at one address while it runs.
        server.Post(R"(/.*)", [this, AHandler](const httplib::Request& q, httplib::Response& r) {
            ++hits;
            AHandler(q, r);
        });
        // Binding happens before the thread starts, so `port` is known as soon as the constructor
        // returns; the wait loop below gives the listener at most 200 × 10 ms = 2 s to come up.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Bound wait until the listener accepts.
        for (int i = 0; i < 200 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // `stop()` makes `listen_after_bind` return, without which `join()` would block.
    ~FakeServer()
    {
        server.stop();
        thread.join();
    }
};

void writeConfig(const QString& ADir, const QString& APort,
                 const QString& AAuth = QStringLiteral("rdwAONone"))
{
    TModelConfiguracao::SetDirectory(ADir);
    const auto c = TModelConfiguracao::New();
    c->Params()
        ->PoolerService(QStringLiteral("127.0.0.1"))
        ->PoolerPort(APort)
        ->PoolerName(QStringLiteral("tervalis"))
        ->AuthOptions(AAuth)
        ->UserName(QStringLiteral("u"))
        ->Password(QStringLiteral("p"));
    c->Salvar();
}

// Only ExceptionTervalis is caught; any other exception propagates and fails the test.
QString connectFailure()
{
    try {
        TModelConnectionQueryRDW::New();
    } catch (const core::ExceptionTervalis& e) {
        return e.AMessage();
    }
    return QStringLiteral("<connected>");
}
} // namespace

// FDir is one temporary directory shared by all test functions of this object.
class tst_ConnectionLayer : public QObject
{
    Q_OBJECT
    QTemporaryDir FDir;

private Q_SLOTS:
    // QtTest calls this after each test function, so no test inherits a directory set by an
    // earlier one.
    void cleanup() { TModelConfiguracao::SetDirectory(QString()); }

    // The two mappings differ only on texts they don't know: the connection falls back to Basic
    // and the pooler list to None, and matching is case sensitive ("RDWAONONE" is unknown).
    void authMapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<AuthMode>("connection");
        QTest::addColumn<AuthMode>("poolerList");
        QTest::newRow("none") << QStringLiteral("rdwAONone") << AuthMode::None << AuthMode::None;
        QTest::newRow("basic") << QStringLiteral("rdwAOBasic") << AuthMode::Basic << AuthMode::Basic;
        QTest::newRow("bearer") << QStringLiteral("rdwAOBearer") << AuthMode::Bearer << AuthMode::Bearer;
        QTest::newRow("token") << QStringLiteral("rdwAOToken") << AuthMode::Token << AuthMode::Token;
        QTest::newRow("empty") << QString() << AuthMode::Basic << AuthMode::None;
        QTest::newRow("other case") << QStringLiteral("RDWAONONE") << AuthMode::Basic << AuthMode::None;
    }
    void authMapping()
    {
        QFETCH(QString, text);
        QFETCH(AuthMode, connection);
        QFETCH(AuthMode, poolerList);
        QCOMPARE(mapping::ConnectionAuth(text), connection);
        QCOMPARE(mapping::PoolerListAuth(text), poolerList);
    }

    // Only the three listed texts are recognised; "esANSI" gives Latin1, and anything else, empty
    // included, gives Utf8.
    void encodingMapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<protocol::TextEncoding>("encoding");
        QTest::newRow("ascii") << QStringLiteral("esASCII") << protocol::TextEncoding::Ascii;
        QTest::newRow("utf8") << QStringLiteral("esUtf8") << protocol::TextEncoding::Utf8;
        QTest::newRow("ansi") << QStringLiteral("esANSI") << protocol::TextEncoding::Latin1;
        QTest::newRow("other") << QStringLiteral("latin1") << protocol::TextEncoding::Utf8;
        QTest::newRow("empty") << QString() << protocol::TextEncoding::Utf8;
    }
    void encodingMapping()
    {
        QFETCH(QString, text);
        QFETCH(protocol::TextEncoding, encoding);
        QCOMPARE(mapping::Encoding(text), encoding);
    }

    // "rdwPersonal" is known only to the pooler-list mapping; the connection mapping treats it
    // like any unknown text and returns TS.
    void tokenMapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TokenKind>("connection");
        QTest::addColumn<TokenKind>("poolerList");
        QTest::newRow("TS") << QStringLiteral("rdwTS") << TokenKind::TS << TokenKind::TS;
        QTest::newRow("JWT") << QStringLiteral("rdwJWT") << TokenKind::JWT << TokenKind::JWT;
        QTest::newRow("personal") << QStringLiteral("rdwPersonal") << TokenKind::TS << TokenKind::Personal;
        QTest::newRow("other") << QStringLiteral("x") << TokenKind::TS << TokenKind::TS;
    }
    void tokenMapping()
    {
        QFETCH(QString, text);
        QFETCH(TokenKind, connection);
        QFETCH(TokenKind, poolerList);
        QCOMPARE(mapping::ConnectionTokenType(text), connection);
        QCOMPARE(mapping::PoolerListTokenType(text), poolerList);
    }

    // Only the exact text "rdwtRequest" places the token in the request, so the lowercase variant
    // does not; a port that isn't a number, or is empty, becomes 8082.
    void tokenPlaceAndPort_data()
    {
        QTest::addColumn<QString>("requestType");
        QTest::addColumn<bool>("inRequest");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("listPort");
        QTest::newRow("request, numeric port")
            << QStringLiteral("rdwtRequest") << true << QStringLiteral("9090") << 9090;
        QTest::newRow("header, port abc")
            << QStringLiteral("rdwtHeader") << false << QStringLiteral("abc") << 8082;
        QTest::newRow("other, empty port") << QStringLiteral("rdwtrequest") << false << QString() << 8082;
    }
    void tokenPlaceAndPort()
    {
        QFETCH(QString, requestType);
        QFETCH(bool, inRequest);
        QFETCH(QString, port);
        QFETCH(int, listPort);
        QCOMPARE(mapping::PoolerListTokenPlace(requestType) == TokenPlace::Request, inRequest);
        const auto client = TModelClientPoolerRDW::New();
        client->Port(port)->TokenRequestType(requestType);
        // Settings is reached through TModelClientPoolerRDW, so New's result is cast to that type
        // first.
        const PoolerSettings s = std::static_pointer_cast<TModelClientPoolerRDW>(client)->Settings();
        QCOMPARE(s.port, listPort);
        QCOMPARE(s.tokenPlace == TokenPlace::Request, inRequest);
    }

    // The settings screen ticks the box for these texts; the connection must compress for exactly
    // the same ones (it used to read only "True").
    void compressionSwitch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("on");
        QTest::newRow("True") << QStringLiteral("True") << true;
        QTest::newRow("true") << QStringLiteral("true") << true;
        QTest::newRow("1") << QStringLiteral("1") << true;
        QTest::newRow("False") << QStringLiteral("False") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
    }
    // Checks the mapping itself and that a connection built from the saved configuration carries
    // the same flag, so the settings screen and the connection cannot disagree.
    void compressionSwitch()
    {
        QFETCH(QString, text);
        QFETCH(bool, on);
        QCOMPARE(mapping::Switch(text), on);
        TModelConfiguracao::SetDirectory(FDir.path());
        TModelConfiguracao::New()
            ->Params()
            ->PoolerService(QStringLiteral("127.0.0.1"))
            ->PoolerPort(QStringLiteral("8082"))
            ->Compression(text)
            ->End()
            ->Salvar();
        // The dynamic cast plus QVERIFY confirms the factory produced an RDW connection before its
        // Settings are read.
        const auto connection = std::dynamic_pointer_cast<TModelConnectionRDW>(TModelConnectionRDW::New());
        QVERIFY(connection);
        QCOMPARE(connection->Settings().compression, on);
    }

    // A port of "abc" must be rejected with a message that quotes it before any request is sent
    // (hits stays 0); with the real port the same server receives exactly one POST.
    void nonNumericPortFailsBeforeAnyTraffic()
    {
        FakeServer server([](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"Result":"tervalis"})", "application/json");
        });
        writeConfig(FDir.path(), QStringLiteral("abc"));
        const QString message = connectFailure();
        QVERIFY2(message.startsWith(QStringLiteral("Erro ao se conectar no servidor. Retorno do servidor: ")),
                 qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("abc")));
        QCOMPARE(server.hits.load(), 0);
        // The same server is reached once the port is right.
        writeConfig(FDir.path(), QString::number(server.port));
        QCOMPARE(connectFailure(), QStringLiteral("<connected>"));
        QCOMPARE(server.hits.load(), 1);
    }

    // Each row names how the server misbehaves and a fragment that must follow the common error
    // prefix.
    void transportFailuresGiveClearText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nobody listening")
            << QStringLiteral("closed") << QStringLiteral("não foi possível conectar");
        QTest::newRow("malformed answer")
            << QStringLiteral("garbage") << QStringLiteral("resposta inválida do servidor");
        QTest::newRow("refused login")
            << QStringLiteral("401") << QStringLiteral("usuário ou senha inválidos");
        QTest::newRow("error page without JSON") << QStringLiteral("500") << QStringLiteral("HTTP 500");
    }
    void transportFailuresGiveClearText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // The server is held in a unique_ptr so the "closed" row can destroy it after reading its
        // port, leaving nothing listening there.
        auto server = std::make_unique<FakeServer>([kind](const httplib::Request&, httplib::Response& r) {
            if (kind == u"garbage") {
                r.set_content("<html>not json", "application/json");
            } else if (kind == u"401") {
                r.status = 401;
                r.set_content(R"({"error":{"kind":"auth","message":"usuário ou senha inválidos"}})",
                              "application/json");
            } else {
                r.status = 500;
                r.set_content("Internal Server Error", "text/plain");
            }
        });
        const int port = server->port;
        if (kind == u"closed")
            server.reset();
        // Basic auth is stored for every row, including the 401 row, whose JSON error message must
        // reach the final text; the 500 row sends plain text, so only the status can appear.
        writeConfig(FDir.path(), QString::number(port), QStringLiteral("rdwAOBasic"));
        const QString message = connectFailure();
        QVERIFY2(message.startsWith(QStringLiteral("Erro ao se conectar no servidor. Retorno do servidor: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(expected), qPrintable(message));
    }

    // In the "box not empty" row, "antigo" stays at index 0 and the three names follow, giving 4
    // items; "gama" is third in the received list (index 2), and index 2 of the box is "beta".
    void clientPoolerNameSelection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("before"); // an item already in the box
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("selected");
        QTest::newRow("second of three")
            << QStringLiteral("beta") << QString() << 3 << QStringLiteral("beta");
        QTest::newRow("none stored: first") << QString() << QString() << 3 << QStringLiteral("alfa");
        QTest::newRow("unknown name: unchanged")
            << QStringLiteral("zeta") << QString() << 3 << QStringLiteral("alfa");
        // Items are added, never cleared; positions count from the first received name.
        QTest::newRow("box not empty")
            << QStringLiteral("gama") << QStringLiteral("antigo") << 4 << QStringLiteral("beta");
    }
    // The parameters are passed straight to ClientPoolerName without Salvar; the server answers
    // with the names joined by "|".
    void clientPoolerNameSelection()
    {
        QFETCH(QString, stored);
        QFETCH(QString, before);
        QFETCH(int, count);
        QFETCH(QString, selected);
        FakeServer server([](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"Result":"alfa|beta|gama"})", "application/json");
        });
        TModelConfiguracao::SetDirectory(FDir.path());
        const auto c = TModelConfiguracao::New();
        c->Params()
            ->PoolerService(QStringLiteral("127.0.0.1"))
            ->PoolerPort(QString::number(server.port))
            ->PoolerName(stored);
        QComboBox box;
        if (!before.isEmpty())
            box.addItem(before);
        // With a stored name that is not found, the selection stays on the first item, which the
        // box selected when it was first filled.
        ClientPoolerName(*c->Params(), &box);
        QCOMPARE(box.count(), count);
        QCOMPARE(box.currentText(), selected);
    }

    // The handler sleeps 1500 ms against a 200 ms read timeout, so Poolers must throw; QFAIL
    // catches the case where it returns.
    void slowServerTimesOut()
    {
        FakeServer server([](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            r.set_content(R"({"Result":"x"})", "application/json");
        });
        // The client is built directly from PoolerSettings, so no saved configuration is involved.
        PoolerSettings s;
        s.host = "127.0.0.1";
        s.port = server.port;
        s.readTimeoutMs = 200;
        PoolerClient client(s);
        try {
            client.Poolers();
            QFAIL("no timeout");
        } catch (const PoolerClientError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("tempo esgotado")), e.what());
        }
    }
};

// QTEST_MAIN rather than the GUI-less form, because the QComboBox used above needs a QApplication.
QTEST_MAIN(tst_ConnectionLayer)
#include "tst_ConnectionLayer.moc"
