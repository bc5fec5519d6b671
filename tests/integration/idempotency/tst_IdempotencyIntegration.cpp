#include "config/PoolerClient.h"
#include "config/PoolerSession.h"
#include "core/EGravacaoIncerta.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "fixtures/PoolerProcess.h"

#include <QtTest>
#include <httplib.h>

#include <csignal>
#include <thread>

using namespace tervalis;
using config::PoolerClient;
using config::PoolerClientError;
using Kind = protocol::ErrorReply::Kind;

namespace {

// Resumes the pooler whatever the test does after pausing it.
struct Pausa
{
    pid_t pid;
    explicit Pausa(pid_t APid) : pid(APid) { QCOMPARE_EQ(::kill(pid, SIGSTOP), 0); }
    void retomar()
    {
        if (pid > 0)
            ::kill(pid, SIGCONT);
        pid = -1;
    }
    ~Pausa() { retomar(); }
};

int ocorrencias(const std::string& ATexto, const std::string& AParte)
{
    int n = 0;
    for (auto at = ATexto.find(AParte); at != std::string::npos; at = ATexto.find(AParte, at + 1))
        ++n;
    return n;
}

} // namespace

class tst_IdempotencyIntegration : public QObject
{
    Q_OBJECT
    testing::PoolerProcess* FPooler = nullptr;

    config::PoolerSettings settings(int AReadTimeoutMs = 15000) const
    {
        config::PoolerSettings s;
        s.host = FPooler->host();
        s.port = FPooler->port();
        s.poolerName = FPooler->poolerName();
        s.auth = config::AuthMode::Basic;
        s.user = FPooler->user();
        s.password = FPooler->password();
        s.readTimeoutMs = AReadTimeoutMs;
        return s;
    }
    PoolerClient client() const { return PoolerClient(settings()); }

    QString scalar(const std::string& ASql) const
    {
        PoolerClient c = client();
        protocol::StatementRequest r;
        r.sql = ASql;
        const auto q = c.Query(r);
        return QString::fromStdString(q.rows.at(0).at(0).value_or("NULL"));
    }
    void exec(const std::string& ASql) const
    {
        PoolerClient c = client();
        protocol::StatementRequest r;
        r.sql = ASql;
        c.Execute(r);
    }
    int linhasNoLog(const std::string& ATexto) const { return ocorrencias(FPooler->logTail(100000), ATexto); }

private Q_SLOTS:
    void initTestCase()
    {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        FPooler = &testing::sharedPooler(options);
        exec("drop table if exists idem_param");
        exec("create table idem_param (CODIGO int auto_increment primary key, NOME varchar(60) not null, "
             "LIMITE decimal(12,2))");
    }
    void init() { exec("delete from idem_param"); }

    // A save the client stops waiting for says the outcome is unknown; the pooler runs it later
    // or not at all; the user saves again (as it was, or after changing it). The row is stored
    // once, with the last values, and the screen's row has its key. The save is held up either by
    // a paused pooler (the abandoned request reaches it once it runs again) or by a lock the
    // insert waits for inside the database (the pooler runs it, and its answer finds no one).
    void pausedSaveIsStoredOnce_data()
    {
        QTest::addColumn<bool>("bloqueio");
        QTest::addColumn<QString>("nomeAoSalvarDeNovo"); // empty: saved again unchanged
        QTest::newRow("pooler parado, salvar de novo sem mudar") << false << QString();
        QTest::newRow("pooler parado, mudar e salvar de novo")
            << false << QStringLiteral("Parâmetro corrigido");
        QTest::newRow("gravação presa, salvar de novo sem mudar") << true << QString();
        QTest::newRow("gravação presa, mudar e salvar de novo")
            << true << QStringLiteral("Parâmetro corrigido");
    }
    void pausedSaveIsStoredOnce()
    {
        QFETCH(bool, bloqueio);
        QFETCH(QString, nomeAoSalvarDeNovo);
        auto session =
            std::make_shared<config::PoolerSession>(std::make_shared<PoolerClient>(settings(1500)));
        data::DataSet ds;
        ds.Session(session);
        ds.CommandText(QStringLiteral("select CODIGO, NOME, LIMITE from idem_param where 1 = 0"));
        ds.Open();
        ds.UpdateTableName(QStringLiteral("idem_param"));
        ds.SequenceField(QStringLiteral("CODIGO"));
        ds.Append();
        ds.FieldByName(QStringLiteral("NOME"))->AsString(QStringLiteral("Parâmetro novo"));
        ds.FieldByName(QStringLiteral("LIMITE"))->AsString(QStringLiteral("12,50"));
        ds.Post();

        // Each earlier refusal was waited for by its own case, so this count is settled.
        const std::string recusa = std::string("POST ") + protocol::path::kApply + " 503";
        const int recusas = linhasNoLog(recusa);
        QString primeira;
        const auto salvar = [&] {
            try {
                ds.ApplyUpdates();
            } catch (const core::EGravacaoIncerta& e) {
                primeira = e.message();
            } catch (const std::exception& e) {
                primeira = QStringLiteral("outra falha: ") + QString::fromUtf8(e.what());
            }
        };
        if (bloqueio) {
            // A locking read of the empty table holds its gap: every insert waits for it.
            PoolerClient dono = client();
            protocol::StatementRequest r;
            r.sql = "select * from idem_param where CODIGO > 0 for update";
            r.handle = dono.Begin();
            r.handle = dono.Query(r).handle;
            salvar();
            dono.Rollback(*r.handle);
        } else {
            Pausa pausa(FPooler->pid());
            salvar();
            pausa.retomar();
        }
        // The held-up request ends on the pooler, stored or refused; its answer finds no one.
        QTRY_VERIFY_WITH_TIMEOUT(scalar("select count(*) from idem_param") != QStringLiteral("0") ||
                                     linhasNoLog(recusa) > recusas,
                                 20000);

        if (!nomeAoSalvarDeNovo.isEmpty()) {
            ds.Edit();
            ds.FieldByName(QStringLiteral("NOME"))->AsString(nomeAoSalvarDeNovo);
            ds.Post();
        }
        ds.ApplyUpdates();

        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));
        const QString nome =
            nomeAoSalvarDeNovo.isEmpty() ? QStringLiteral("Parâmetro novo") : nomeAoSalvarDeNovo;
        QCOMPARE(scalar("select NOME from idem_param"), nome);
        QCOMPARE(ds.FieldByName(QStringLiteral("CODIGO"))->AsString(),
                 scalar("select CODIGO from idem_param"));
        QVERIFY(!ds.UpdatesPending());
        QVERIFY(!ds.UnconfirmedPending());
        // What the screen showed after the first try.
        QCOMPARE(primeira, core::EGravacaoIncerta::kMensagem);
    }

    // The pooler's side alone: a write sent again with its key is answered with the first outcome
    // and not run again; the same key with other content is refused; a transaction run again
    // after a lost COMMIT answer commits once.
    void repeatedKeyRunsOnce_data()
    {
        QTest::addColumn<QString>("via");
        QTest::newRow("apply") << QStringLiteral("apply");
        QTest::newRow("execute") << QStringLiteral("execute");
        QTest::newRow("commit") << QStringLiteral("commit");
    }
    void repeatedKeyRunsOnce()
    {
        QFETCH(QString, via);
        PoolerClient c = client();
        const std::string key = "chave-" + via.toStdString();
        protocol::StatementRequest insert;
        insert.sql = "insert into idem_param (NOME) values (:N)";
        insert.params = {{"N", protocol::Value::of("Uma vez")}};
        protocol::ApplyRequest apply;
        apply.table = "idem_param";
        apply.keyFields = {"CODIGO"};
        apply.sequenceField = "CODIGO";
        apply.changes = {{protocol::RowChange::Kind::Insert, {{"NOME", protocol::Value::of("Uma vez")}}, {}}};

        std::vector<std::string> answers;
        for (int vez = 0; vez < 2; ++vez) {
            if (via == QStringLiteral("apply")) {
                const auto a = c.Apply(apply, key);
                answers.push_back(a.inserted.at(0).key);
            } else if (via == QStringLiteral("execute")) {
                answers.push_back(std::to_string(c.Execute(insert, key).lastInsertId));
            } else {
                protocol::StatementRequest inTx = insert;
                inTx.handle = c.Begin();
                inTx.handle = c.Execute(inTx).handle;
                c.Commit(*inTx.handle, key);
                answers.push_back("commit");
            }
        }
        QCOMPARE(answers.at(1), answers.at(0));
        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));

        // Other content under a used key.
        std::optional<Kind> kind;
        try {
            if (via == QStringLiteral("execute"))
                c.Apply(apply, key);
            else
                c.Execute(insert, key);
        } catch (const PoolerClientError& e) {
            kind = e.kind();
        }
        QCOMPARE(kind, std::optional(Kind::KeyReused));
        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));
    }

    // A batch (no desktop call sends one; other clients do) under the same mechanism.
    void repeatedBatchRunsOnce()
    {
        httplib::Client http(FPooler->host(), FPooler->port());
        http.set_basic_auth(FPooler->user(), FPooler->password());
        const httplib::Headers key{{protocol::kIdempotencyKeyHeader, "chave-lote"}};
        const auto lote = [](const std::string& ANome) {
            return "{\"pooler\": \"tervalis\", \"steps\": [{\"kind\": \"execute\", \"sql\": "
                   "\"insert into idem_param (NOME) values ('" +
                   ANome + "')\"}]}";
        };
        const auto first = http.Post(protocol::path::kBatch, key, lote("Lote"), "application/json");
        const auto again = http.Post(protocol::path::kBatch, key, lote("Lote"), "application/json");
        QVERIFY(first && again);
        QCOMPARE(first->status, 200);
        QCOMPARE(again->status, 200);
        QCOMPARE(again->body, first->body); // the same lastInsertId: the stored answer
        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));
        const auto other = http.Post(protocol::path::kBatch, key, lote("Outro"), "application/json");
        QVERIFY(other);
        QCOMPARE(other->status, 422);
        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));
    }

    // A repeat that arrives while the first is still held up inside the database: both get the
    // one outcome (the repeat waits for the first, or finds it stored), and the row is stored once.
    void repeatWhileTheFirstRunsGetsItsOutcome()
    {
        protocol::ApplyRequest apply;
        apply.table = "idem_param";
        apply.keyFields = {"CODIGO"};
        apply.sequenceField = "CODIGO";
        apply.changes = {
            {protocol::RowChange::Kind::Insert, {{"NOME", protocol::Value::of("Concorrente")}}, {}}};
        PoolerClient dono = client();
        protocol::StatementRequest r;
        r.sql = "select * from idem_param where CODIGO > 0 for update";
        r.handle = dono.Begin();
        r.handle = dono.Query(r).handle;
        std::string primeira, segunda;
        const auto gravar = [&](std::string& AKey) {
            try {
                AKey = PoolerClient(settings(60000)).Apply(apply, "chave-concorrente").inserted.at(0).key;
            } catch (const std::exception& e) {
                AKey = std::string("falhou: ") + e.what();
            }
        };
        // Whatever fails below, the lock goes and the threads end before the test does.
        struct Fim
        {
            PoolerClient& dono;
            protocol::StatementRequest& r;
            std::jthread um, dois;
            ~Fim()
            {
                try {
                    dono.Rollback(*r.handle);
                } catch (...) {
                }
            }
        } fim{dono, r, {}, {}};
        fim.um = std::jthread(gravar, std::ref(primeira));
        // The first insert waits for the lock.
        // (The name is split so that this statement does not find itself.)
        QTRY_VERIFY_WITH_TIMEOUT(scalar("select count(*) from information_schema.processlist "
                                        "where lower(info) like concat('%insert%idem', '_param%')") !=
                                     QStringLiteral("0"),
                                 20000);
        fim.dois = std::jthread(gravar, std::ref(segunda));
        dono.Rollback(*r.handle);
        fim.um.join();
        fim.dois.join();
        QVERIFY(!primeira.empty());
        QCOMPARE(segunda, primeira);
        QCOMPARE(scalar("select count(*) from idem_param"), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(tst_IdempotencyIntegration)
#include "tst_IdempotencyIntegration.moc"
