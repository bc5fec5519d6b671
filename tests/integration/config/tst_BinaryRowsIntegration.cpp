// Query answers as binary rows against a real tervalis-pooler: the client must get exactly what
// the JSON answer gives, must still read a JSON answer when it asked for rows, and must see an
// error that ends a streamed answer.
#include "config/PoolerClient.h"
#include "config/PoolerSession.h"
#include "fixtures/PoolerProcess.h"
#include "protocol/RowEncoding.h"

#include <httplib.h>

#include <QtTest>

#include <mutex>
#include <thread>

using namespace tervalis;
using namespace tervalis::config;

namespace {

// Stands between the client and the pooler: records what was asked and answered, and in
// `jsonOnly` mode plays a pooler that knows only JSON by dropping the client's wish for rows.
class Relay
{
public:
    // The client's target is the relay's port, and each request is forwarded to the real pooler
    // through FTarget; the listening port is bound before the thread starts, so port() is valid as
    // soon as the constructor returns.
    Relay(const testing::PoolerProcess& APooler, bool AJsonOnly) : FTarget(APooler.host(), APooler.port())
    {
        // The handler runs on the server thread, so everything it records for last() is written
        // under FMutex.
        FServer.Post(".*", [this, AJsonOnly](const httplib::Request& AReq, httplib::Response& ARes) {
            httplib::Headers headers;
            // Only these three headers are passed on; Content-Type is given separately to Post
            // below, and any other request header is dropped.
            for (const char* name : {"Authorization", "Accept-Charset", "Accept"})
                if (AReq.has_header(name))
                    headers.emplace(name, AReq.get_header_value(name));
            // Erasing Accept from the forwarded copy leaves the pooler with no request for rows,
            // while FAccept below still records what the client itself sent.
            if (AJsonOnly)
                headers.erase("Accept");
            auto r = FTarget.Post(AReq.path, headers, AReq.body, AReq.get_header_value("Content-Type"));
            // If the pooler cannot be reached, the client gets 502 and last() keeps the values
            // from the previous request, or empty strings if there was none.
            if (!r) {
                ARes.status = 502;
                return;
            }
            // The Accept recorded here comes from AReq, the client's request, not the forwarded
            // headers, so in jsonOnly mode it still shows that rows were asked for.
            const std::lock_guard lock(FMutex);
            FAccept = AReq.get_header_value("Accept");
            FContentType = r->get_header_value("Content-Type");
            ARes.status = r->status;
            ARes.set_content(r->body, FContentType);
        });
        FPort = FServer.bind_to_any_port("127.0.0.1");
        FThread = std::thread([this] { FServer.listen_after_bind(); });
    }
    // stop() must come before join(), because listen_after_bind() blocks the thread until the
    // server stops, and join() would otherwise never return.
    ~Relay()
    {
        FServer.stop();
        FThread.join();
    }
    int port() const { return FPort; }
    // Returns the client's Accept and the pooler's Content-Type from the most recent forwarded
    // request, as a copy taken under the lock.
    std::pair<std::string, std::string> last()
    {
        const std::lock_guard lock(FMutex);
        return {FAccept, FContentType};
    }

private:
    httplib::Client FTarget;
    httplib::Server FServer;
    std::thread FThread;
    int FPort = 0;
    std::mutex FMutex;
    std::string FAccept, FContentType;
};

// Basic auth matches the fixture started in initTestCase; compression and encoding default to
// plain UTF-8 unless a data row overrides them.
PoolerSettings settingsFor(const testing::PoolerProcess& APooler, bool ABinary, bool ACompression = false,
                           protocol::TextEncoding AEncoding = protocol::TextEncoding::Utf8)
{
    PoolerSettings s;
    s.host = APooler.host();
    s.port = APooler.port();
    s.poolerName = APooler.poolerName();
    s.auth = AuthMode::Basic;
    s.user = APooler.user();
    s.password = APooler.password();
    // This flag decides which answer form the client asks for, so two clients that differ only
    // here should read the same statement identically.
    s.binaryRows = ABinary;
    s.compression = ACompression;
    s.encoding = AEncoding;
    return s;
}

protocol::StatementRequest request(std::string ASql)
{
    protocol::StatementRequest r;
    r.sql = std::move(ASql);
    return r;
}

// Every column type, NULL beside the empty string, a blob of zero and high bytes, UTF-8 text,
// 64-bit edges, a join (two base tables) and computed columns.
const char* const kSelect =
    "select a.ID, a.GRANDE, a.VALOR, a.TAXA, a.REAL_, a.NOME, a.ANEXO, a.DIA, a.ALTERADO, a.HORA, a.ATIVO, "
    "g.DESCRICAO, a.ID * 2 as DOBRO, null as NADA from br_amostra a left join br_grupo g on g.ID = a.GRUPO "
    "order by a.ID";

} // namespace

class tst_BinaryRowsIntegration : public QObject
{
    Q_OBJECT
    testing::PoolerProcess* FPooler = nullptr;

private Q_SLOTS:
    // All tests share one pooler; the tables are dropped and rebuilt each run, so the IDs are
    // always 1, 2 and 3 for the three literal rows, followed by the generated ones.
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        FPooler = &testing::sharedPooler(options);
        // The setup itself goes through binary rows.
        PoolerSession s(std::make_shared<PoolerClient>(settingsFor(*FPooler, true)));
        for (const char* sql :
             {"drop table if exists br_amostra", "drop table if exists br_grupo",
              "create table br_grupo (ID int primary key, DESCRICAO varchar(40))",
              "create table br_amostra (ID int auto_increment primary key, GRANDE bigint, "
              "VALOR decimal(12,2), TAXA decimal(10,4), REAL_ double, NOME varchar(60), ANEXO blob, "
              "DIA date, ALTERADO datetime, HORA time, ATIVO bit(1), GRUPO int)",
              "insert into br_grupo values (1, 'Águas ü €')",
              "insert into br_amostra values "
              "(null, 9223372036854775807, 9999999999.99, 0.0001, 0.1, 'Poço nº 1 \"aspas\" \\\\', "
              "unhex('00FF80017F'), '2024-02-29', '2026-12-14 16:22:03', '23:59:59', 1, 1),"
              "(null, -9223372036854775808, -0.01, 12.3456, -1e300, '', '', '1999-12-31', "
              "'2000-01-01 00:00:00', '00:00:00', 0, 2),"
              "(null, null, null, null, null, null, null, null, null, null, null, null)",
              "insert into br_amostra (NOME, VALOR, GRUPO) select concat('Linha ', seq), seq / 100, 1 "
              "from seq_1_to_20000"}) {
            // Order matters: br_amostra is dropped before br_grupo, and br_grupo is filled before
            // the join in kSelect relies on group 1.
            s.Execute(QString::fromUtf8(sql), {});
        }
    }

    // The same statement through binary rows and through JSON: the same wire text and the same
    // DataSet values, whatever the text encoding or compression.
    void sameRowsAsJson_data()
    {
        QTest::addColumn<protocol::TextEncoding>("encoding");
        QTest::addColumn<bool>("compression");
        QTest::newRow("utf-8") << protocol::TextEncoding::Utf8 << false;
        QTest::newRow("utf-8, gzip") << protocol::TextEncoding::Utf8 << true;
        QTest::newRow("latin-1") << protocol::TextEncoding::Latin1 << false;
    }
    void sameRowsAsJson()
    {
        QFETCH(protocol::TextEncoding, encoding);
        QFETCH(bool, compression);
        PoolerClient binary(settingsFor(*FPooler, true, compression, encoding));
        PoolerClient json(settingsFor(*FPooler, false, compression, encoding));
        const protocol::QueryResult b = binary.Query(request(kSelect));
        const protocol::QueryResult j = json.Query(request(kSelect));
        // Three literal rows plus the 20000 generated ones gives 20003.
        QCOMPARE(b.rows.size(), std::size_t(20003));
        // Column metadata is compared as a whole first, then column 0 (ID, the primary key) and
        // column 11 (DESCRICAO, from the joined table) are spot-checked.
        QVERIFY(b.columns == j.columns);
        QCOMPARE(b.columns[0].key, true);
        QCOMPARE(b.columns[11].baseTable, std::string("br_grupo"));
        QVERIFY(b.rows == j.rows);
        // Column 6 is ANEXO; the expected string is built with an explicit length of 5 so that the
        // leading zero byte does not end it.
        QCOMPARE(*b.rows[0][6], std::string("\x00\xff\x80\x01\x7f", 5));
        // Row 1 has an empty NOME and row 2 has a NULL one. The first reads as a present empty
        // string and the second as an absent value, so the two cases must not merge.
        QCOMPARE(*b.rows[1][5], std::string());
        QVERIFY(!b.rows[2][5]);
        QCOMPARE(*b.rows[1][1], std::string("-9223372036854775808"));

        // The second half repeats the comparison one layer up, through PoolerSession into typed
        // data::ResultSet values.
        PoolerSession sb(std::make_shared<PoolerClient>(settingsFor(*FPooler, true, compression, encoding)));
        PoolerSession sj(std::make_shared<PoolerClient>(settingsFor(*FPooler, false, compression, encoding)));
        const data::ResultSet rb = sb.Open(QString::fromUtf8(kSelect), {});
        const data::ResultSet rj = sj.Open(QString::fromUtf8(kSelect), {});
        QCOMPARE(rb.columns.size(), rj.columns.size());
        for (qsizetype i = 0; i < rb.columns.size(); ++i) {
            QCOMPARE(rb.columns[i].name, rj.columns[i].name);
            QCOMPARE(rb.columns[i].type, rj.columns[i].type);
            QCOMPARE(rb.columns[i].baseTable, rj.columns[i].baseTable);
            QCOMPARE(rb.columns[i].baseColumn, rj.columns[i].baseColumn);
            QCOMPARE(rb.columns[i].key, rj.columns[i].key);
        }
        QCOMPARE(rb.rows.size(), rj.rows.size());
        // Values are compared together with their typeId, so a value that converts to the same
        // text but is held as a different type still fails. The message names the row, the column
        // and both values.
        for (std::size_t r = 0; r < rb.rows.size(); ++r)
            for (std::size_t c = 0; c < rb.rows[r].size(); ++c)
                if (rb.rows[r][c] != rj.rows[r][c] || rb.rows[r][c].typeId() != rj.rows[r][c].typeId())
                    QFAIL(qPrintable(QStringLiteral("row %1, column %2: %3 / %4")
                                         .arg(r)
                                         .arg(c)
                                         .arg(rb.rows[r][c].toString(), rj.rows[r][c].toString())));
        // The SQL literal ends in two backslashes, which the database stores as one. The expected
        // QString ends in one backslash as well.
        QCOMPARE(rb.rows[0][5].toString(), QStringLiteral("Poço nº 1 \"aspas\" \\"));
        // GRANDE in row 0 was inserted as the largest 64-bit value, and it must survive as a
        // qint64, not as text.
        QCOMPARE(rb.rows[0][1].toLongLong(), std::numeric_limits<qint64>::max());
        QCOMPARE(rb.rows[0][7].toDate(), QDate(2024, 2, 29));
        QCOMPARE(rb.rows[0][11].toString(), QStringLiteral("Águas ü €"));
    }

    // Asked for rows, the pooler says so in Content-Type; a pooler that answers JSON instead (one
    // that only knows JSON) is read just the same.
    void answerFormFollowsContentType_data()
    {
        QTest::addColumn<bool>("jsonOnly");
        QTest::addColumn<QString>("answered");
        // The rows media type is taken from protocol::kRowsMediaType so that the expectation
        // follows the constant the code uses.
        QTest::newRow("pooler with rows") << false
                                          << QString::fromLatin1(protocol::kRowsMediaType.data(),
                                                                 qsizetype(protocol::kRowsMediaType.size()));
        QTest::newRow("pooler with JSON only") << true << QStringLiteral("application/json");
    }
    void answerFormFollowsContentType()
    {
        QFETCH(bool, jsonOnly);
        QFETCH(QString, answered);
        // The relay sits between client and pooler only for this test; it is destroyed at the end
        // of the scope.
        Relay relay(*FPooler, jsonOnly);
        PoolerSettings s = settingsFor(*FPooler, true);
        // Only the port is redirected; host, credentials and binaryRows still come from the
        // pooler's settings.
        s.port = relay.port();
        PoolerClient client(s);
        const protocol::QueryResult q = client.Query(request(kSelect));
        const auto [accept, contentType] = relay.last();
        // In both data rows the client must have asked for rows; only the Content-Type of the
        // answer differs.
        QVERIFY2(protocol::acceptsRows(accept), accept.c_str());
        QCOMPARE(QString::fromStdString(contentType), answered);
        PoolerClient json(settingsFor(*FPooler, false));
        // The reference is read directly from the pooler as JSON, not through the relay.
        QVERIFY(q.rows == json.Query(request(kSelect)).rows);
        QCOMPARE(q.rows.size(), std::size_t(20003));
    }

    // An error before the rows is a JSON error with its status; one after the rows began ends the
    // binary answer and still reaches the caller, never a short result.
    void errorsReachTheCaller_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<std::size_t>("maxRows");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad statement")
            << QStringLiteral("select NADA from br_amostra") << std::size_t(0) << QStringLiteral("NADA");
        QTest::newRow("database error after 59,000 rows")
            << QStringLiteral(
                   "select seq, if(seq = 59000, (select 1 union select 2), seq) from seq_1_to_60000")
            << std::size_t(0) << QStringLiteral("more than 1 row");
        QTest::newRow("row cap passed in the first piece")
            << QStringLiteral("select seq from seq_1_to_60000") << std::size_t(100) << QStringLiteral("100");
        QTest::newRow("row cap passed while streaming")
            << QStringLiteral("select seq, repeat('x', 50) from seq_1_to_60000") << std::size_t(30000)
            << QStringLiteral("30000");
    }
    void errorsReachTheCaller()
    {
        QFETCH(QString, sql);
        QFETCH(std::size_t, maxRows);
        QFETCH(QString, message);
        // A row cap needs its own pooler process, attached to the shared one; capped owns it and
        // stops it when the test returns.
        std::unique_ptr<testing::PoolerProcess> capped;
        const testing::PoolerProcess* pooler = FPooler;
        if (maxRows) {
            testing::PoolerOptions options = FPooler->options();
            options.attachTo = FPooler;
            options.maxRows = maxRows;
            capped = std::make_unique<testing::PoolerProcess>(options);
            pooler = capped.get();
        }
        // Each case is run with both answer forms, and both must give the same message text and
        // the same reach.
        for (bool binary : {true, false}) {
            PoolerClient client(settingsFor(*pooler, binary));
            try {
                client.Query(request(sql.toStdString()));
                // Getting here means the query returned a result where an error was expected.
                QFAIL("no error");
            } catch (const PoolerClientError& e) {
                QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
                // Answered means the error came from the pooler's answer, not from the connection.
                QVERIFY2(e.reach() == PoolerClientError::Reach::Answered, e.what());
            }
        }
    }

    // Inside a transaction the answer is buffered by the pooler and carries the handle.
    void rowsInsideATransaction()
    {
        // The update and the select run in one transaction, so the select sees the uncommitted
        // text.
        PoolerSession s(std::make_shared<PoolerClient>(settingsFor(*FPooler, true)));
        s.Begin();
        s.Execute(QStringLiteral("update br_grupo set DESCRICAO = 'Na transação' where ID = 1"), {});
        const data::ResultSet r = s.Open(QStringLiteral("select ID, DESCRICAO from br_grupo where ID = :ID"),
                                         {{QStringLiteral("ID"), 1}});
        // The session must still be in the transaction after a read inside it, or the rollback
        // below would have nothing to undo.
        QVERIFY(s.InTransaction());
        s.Rollback();
        // r is read after the rollback; it is a separate result set, so its value remains the one
        // seen inside the transaction.
        QCOMPARE(r.rows.size(), std::size_t(1));
        QCOMPARE(r.rows[0][1].toString(), QStringLiteral("Na transação"));
        QCOMPARE(r.columns[0].key, true);
        const data::ResultSet after =
            s.Open(QStringLiteral("select DESCRICAO from br_grupo where ID = 1"), {});
        // After the rollback a new read shows the value inserted in initTestCase again.
        QCOMPARE(after.rows[0][0].toString(), QStringLiteral("Águas ü €"));
    }
};

// The test needs only a core application and no GUI.
QTEST_GUILESS_MAIN(tst_BinaryRowsIntegration)
#include "tst_BinaryRowsIntegration.moc"
