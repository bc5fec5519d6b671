// What the pooler runs again and what it never lends again, against a real MariaDB (the fixture's):
// batches undone by a deadlock are retried (bounded), a batch whose connection dies keeps nothing,
// an interactive transaction that loses its connection answers "retry", a failed or rolled-back
// transaction gives its connection back clean, and a pooled connection that died while idle is not
// lent.
#include <gtest/gtest.h>

#include <mysql.h>

#include <chrono>
#include <thread>
#include <vector>

#include "fixtures/PoolerProcess.h"
#include "pool/BatchRunner.h"
#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"
#include "pool/TransactionRegistry.h"

namespace {

using namespace tervalis::server;
using tervalis::testing::PoolerProcess;
using K = PoolerError::Kind;

class PoolRetry : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FDb = new PoolerProcess(); }
    static void TearDownTestSuite()
    {
        delete FDb;
        FDb = nullptr;
    }

    void SetUp() override
    {
        PoolerSettings s;
        s.name = "t";
        s.socket = FDb->socketPath();
        s.user = FDb->dbUser();
        s.password = FDb->dbPassword();
        s.schema = FDb->schema();
        s.poolSize = 4;
        s.batchRetries = 3;
        s.transactionsPerIdentity = 2;
        s.transactionsPerAddress = 2;
        FPooler = std::make_unique<NamedPooler>(s);
        FPooler->start();
        run("CREATE TABLE IF NOT EXISTS teste_lote (N INT) ENGINE=InnoDB");
        // Counts attempts outside any transaction (Aria keeps a row a rollback would undo).
        run("CREATE TABLE IF NOT EXISTS teste_tentativas (N INT) ENGINE=Aria");
        run("DELETE FROM teste_lote");
        run("DELETE FROM teste_tentativas");
        run("CREATE OR REPLACE PROCEDURE teste_impasse_ate(limite INT) BEGIN INSERT INTO teste_tentativas "
            "VALUES (1); IF (SELECT COUNT(*) FROM teste_tentativas) < limite THEN SIGNAL SQLSTATE '40001' "
            "SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when trying to get lock'; END IF; END");
    }

    void run(const std::string& sql)
    {
        Lease l = FPooler->pool().acquire();
        l->run(sql);
    }
    std::string value(const std::string& sql)
    {
        Lease l = FPooler->pool().acquire();
        if (mysql_real_query(l->handle(), sql.data(), sql.size()) != 0)
            return std::string("erro: ") + mysql_error(l->handle());
        MYSQL_RES* r = mysql_store_result(l->handle());
        MYSQL_ROW row = mysql_fetch_row(r);
        std::string v = row && row[0] ? row[0] : "";
        mysql_free_result(r);
        return v;
    }
    static std::vector<tervalis::protocol::BatchStep> steps(std::initializer_list<const char*> sqls)
    {
        std::vector<tervalis::protocol::BatchStep> out;
        for (const char* s : sqls)
            out.push_back({tervalis::protocol::BatchStep::Kind::Execute, s, {}});
        return out;
    }

    static PoolerProcess* FDb;
    std::unique_ptr<NamedPooler> FPooler;
};

PoolerProcess* PoolRetry::FDb = nullptr;

struct DeadlockCase
{
    int failures;  // attempts undone by a deadlock before one goes through
    bool succeeds; // within batch_retries (3)
    int waits;     // pauses between attempts
};

class BatchDeadlock : public PoolRetry, public ::testing::WithParamInterface<DeadlockCase>
{
};

TEST_P(BatchDeadlock, IsRunAgainFromTheStartABoundedNumberOfTimes)
{
    const DeadlockCase c = GetParam();
    int waits = 0;
    auto withLimit = steps({"INSERT INTO teste_lote VALUES (7)", ""});
    withLimit[1].sql = "CALL teste_impasse_ate(" + std::to_string(c.failures + 1) + ")";
    try {
        runBatch(*FPooler, withLimit, [&](std::chrono::milliseconds) { ++waits; });
        EXPECT_TRUE(c.succeeds);
    } catch (const PoolerError& e) {
        EXPECT_FALSE(c.succeeds) << e.what();
        EXPECT_EQ(e.kind(), K::Retry);
        EXPECT_EQ(e.code(), 1213);
    }
    EXPECT_EQ(waits, c.waits);
    // Each attempt ran from the first step; only a committed one left its row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM teste_lote"), c.succeeds ? "1" : "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM teste_tentativas"),
              std::to_string(c.succeeds ? c.failures + 1 : 4));
}

INSTANTIATE_TEST_SUITE_P(Attempts, BatchDeadlock,
                         ::testing::Values(DeadlockCase{0, true, 0}, DeadlockCase{2, true, 2},
                                           DeadlockCase{3, true, 3}, DeadlockCase{5, false, 3}));

TEST_F(PoolRetry, ABatchWhoseConnectionDiesKeepsNothingAndGivesUpAfterItsRetries)
{
    int waits = 0;
    try {
        runBatch(*FPooler, steps({"INSERT INTO teste_lote VALUES (1)", "KILL CONNECTION_ID()"}),
                 [&](std::chrono::milliseconds) { ++waits; });
        FAIL() << "o lote não pode ter dado certo";
    } catch (const PoolerError& e) {
        EXPECT_EQ(e.kind(), K::Unavailable) << e.what();
    }
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM teste_lote"), "0");
}

TEST_F(PoolRetry, AnInteractiveTransactionThatLosesItsConnectionAnswersRetry)
{
    TransactionRegistry registry;
    const std::string handle = registry.begin(*FPooler, "usuario", "127.0.0.1");
    const std::string next = registry.use(
        handle, [](DbConnection& c, NamedPooler&) { c.run("INSERT INTO teste_lote VALUES (3)"); });
    try {
        registry.use(next, [](DbConnection& c, NamedPooler&) { c.run("KILL CONNECTION_ID()"); });
        FAIL() << "a conexão morta não pode passar";
    } catch (const PoolerError& e) {
        EXPECT_EQ(e.kind(), K::Retry) << e.what();
    }
    EXPECT_EQ(registry.open(), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM teste_lote"), "0");
}

// A transaction that fails part-way is undone and its connection goes back to the pool with a
// clean session: no open transaction and no user variable a later request could see.
enum class FailedWork {
    Batch,       // a batch whose second statement fails
    Interactive, // a client's transaction rolled back
};

class FailedWorkReturnsCleanConnection : public PoolRetry, public ::testing::WithParamInterface<FailedWork>
{
};

TEST_P(FailedWorkReturnsCleanConnection, UndoesTheWorkAndResetsTheSession)
{
    // The connection's id goes to the Aria table, which the rollback leaves alone.
    const char* mark = "INSERT INTO teste_tentativas VALUES (CONNECTION_ID())";
    if (GetParam() == FailedWork::Batch) {
        int waits = 0;
        try {
            runBatch(*FPooler,
                     steps({mark, "SET @marca = 1", "INSERT INTO teste_lote VALUES (1)",
                            "INSERT INTO teste_lote (COLUNA_INEXISTENTE) VALUES (1)"}),
                     [&](std::chrono::milliseconds) { ++waits; });
            FAIL() << "o lote não pode ter dado certo";
        } catch (const PoolerError& e) {
            EXPECT_NE(std::string(e.what()).find("passo 4"), std::string::npos) << e.what();
        }
        EXPECT_EQ(waits, 0) << "an error of the statement itself is not retried";
    } else {
        TransactionRegistry registry;
        const std::string handle = registry.begin(*FPooler, "usuario", "127.0.0.1");
        const std::string next = registry.use(handle, [&](DbConnection& c, NamedPooler&) {
            c.run(mark);
            c.run("SET @marca = 1");
            c.run("INSERT INTO teste_lote VALUES (1)");
        });
        registry.rollback(next);
        EXPECT_EQ(registry.open(), 0u);
    }
    const std::string used = value("SELECT MAX(N) FROM teste_tentativas");
    ASSERT_FALSE(used.empty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM teste_lote"), "0");

    // Every connection at once, so the one the work used is among them.
    std::vector<Lease> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(FPooler->pool().acquire());
    bool found = false;
    for (Lease& l : all) {
        if (std::to_string(mysql_thread_id(l->handle())) != used)
            continue;
        found = true;
        const auto ask = [&](const std::string& sql) {
            EXPECT_EQ(mysql_real_query(l->handle(), sql.data(), sql.size()), 0) << mysql_error(l->handle());
            MYSQL_RES* r = mysql_store_result(l->handle());
            MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
            std::string v = row && row[0] ? row[0] : "NULL";
            if (r)
                mysql_free_result(r);
            return v;
        };
        EXPECT_EQ(ask("SELECT @@in_transaction"), "0");
        EXPECT_EQ(ask("SELECT @marca"), "NULL");
    }
    EXPECT_TRUE(found) << "the connection survived the failure and must be lent again";
}

INSTANTIATE_TEST_SUITE_P(Paths, FailedWorkReturnsCleanConnection,
                         ::testing::Values(FailedWork::Batch, FailedWork::Interactive), [](const auto& i) {
                             return std::string(i.param == FailedWork::Batch ? "Batch" : "Interactive");
                         });

TEST_F(PoolRetry, AConnectionThatDiedWhileIdleIsNotLentAgain)
{
    std::string first;
    {
        Lease l = FPooler->pool().acquire();
        first = std::to_string(mysql_thread_id(l->handle()));
    }
    // Killed from outside the pool, as a dying server would drop it.
    MYSQL* other = mysql_init(nullptr);
    ASSERT_TRUE(mysql_real_connect(other, nullptr, FDb->dbUser().c_str(), FDb->dbPassword().c_str(),
                                   FDb->schema().c_str(), 0, FDb->socketPath().c_str(), 0));
    const std::string kill = "KILL CONNECTION " + first;
    EXPECT_EQ(mysql_real_query(other, kill.data(), kill.size()), 0) << mysql_error(other);
    mysql_close(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    for (int i = 0; i < 4; ++i) {
        Lease l = FPooler->pool().acquire();
        EXPECT_NE(std::to_string(mysql_thread_id(l->handle())), first);
        EXPECT_NO_THROW(l->run("SELECT 1"));
    }
}

TEST_F(PoolRetry, NoConnectionIsLentWhileTheDatabaseIsMarkedUnavailable)
{
    FPooler->pool().setUnavailable("nenhum nó do cluster está disponível (teste)");
    try {
        FPooler->pool().acquire();
        FAIL() << "nada deveria ser emprestado";
    } catch (const PoolerError& e) {
        EXPECT_EQ(e.kind(), K::Unavailable);
        EXPECT_EQ(e.retryAfter(), 1);
    }
}

} // namespace
