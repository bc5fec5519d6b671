// The pooler end to end: a real tervalis-pooler process over a managed MariaDB, spoken to over HTTP.
#include <gtest/gtest.h>
#include <mysql.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "PoolerClient.h"
#include "auth/Auth.h"
#include "protocol/TextEncoding.h"

using namespace tervalis::testing;
using namespace tervalis::protocol;

namespace {

// Every test that attaches a pooler of its own reaches the same shared fixture, and so the same
// database and pooler name.
PoolerProcess& pooler()
{
    return sharedPooler();
}

// The value is sent as text even for numbers and ids, leaving the conversion to the server.
Param text(std::string name, std::string value)
{
    return {std::move(name), Value::of(std::move(value))};
}

// Falls back to the raw body when it is not an error reply, so a failed check still shows what
// came back.
std::string errorMessage(const Reply& r)
{
    try {
        return parseErrorReply(r.body).message;
    } catch (const std::exception&) {
        return r.body;
    }
}

// Always names the shared pooler; bodies built here are also posted to fixture processes made with
// attachTo, which must therefore answer to that same name.
std::string statement(const std::string& sql, std::vector<Param> params = {},
                      std::optional<std::string> handle = {})
{
    StatementRequest r;
    r.pooler = pooler().poolerName();
    r.sql = sql;
    r.params = std::move(params);
    // An empty optional leaves the statement outside any transaction.
    r.handle = std::move(handle);
    return toJson(r);
}

// A pooler of its own with a single pooled connection over the shared database: every statement
// then runs in the same session, whose counters tell what the pooler did.
PoolerOptions oneConnection()
{
    // One pooled connection means one database session, so session counters see every statement
    // sent.
    PoolerOptions o;
    o.poolSize = 1;
    o.attachTo = &pooler();
    return o;
}

// One of the database's status counters (`scope`: SESSION_STATUS or GLOBAL_STATUS), read through `c`.
long long serverStatus(PoolerClient& c, const std::string& scope, const std::string& name)
{
    // Takes the first cell of the first row; rows.at throws when no row matches the name, and
    // std::stoll throws when the value is not a number.
    return std::stoll(
        *c.query("SELECT VARIABLE_VALUE FROM information_schema." + scope + " WHERE VARIABLE_NAME = :n",
                 {text("n", name)})
             .rows.at(0)
             .at(0));
}

class PoolerTest : public ::testing::Test
{
protected:
    // Each test gets a fresh client to the shared pooler.
    PoolerClient client{pooler()};
};

// ---- query / execute --------------------------------------------------------------------------

TEST_F(PoolerTest, QueryDescribesColumnsAndKeepsExactValues)
{
    // Dropped first because the database is shared and outlives each run.
    client.execute("DROP TABLE IF EXISTS it_valores");
    client.execute(
        "CREATE TABLE it_valores (codigo INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(40) NOT NULL, "
        "valor DECIMAL(18,4), grande BIGINT, dia DATE)");
    // Values at the edges of their types: the largest signed 64-bit integer, a DECIMAL(18,4) with
    // all 14 integer digits used, a leap day, and text with accents and double quotes, so any
    // float conversion or escaping slip changes the text read back.
    const auto ins = client.execute("INSERT INTO it_valores SET nome = :n, valor = :v, grande = :g, dia = :d",
                                    {text("n", "Água \"quente\""),
                                     text("v", "12345678901234.5678"),
                                     text("g", "9223372036854775807"),
                                     {"d", Value::date("2024-02-29")}});
    EXPECT_EQ(ins.affectedRows, 1u);
    EXPECT_GT(ins.lastInsertId, 0u);
    // This row leaves valor, grande and dia NULL for the null checks below.
    client.execute("INSERT INTO it_valores SET nome = 'vazio'");

    // v.valor * 2 is a computed column, used to check that it reports no base table.
    const auto r = client.query("SELECT v.codigo, v.nome, v.valor, v.grande, v.dia, v.valor * 2 AS dobro "
                                "FROM it_valores v WHERE v.codigo = :c",
                                {text("c", std::to_string(ins.lastInsertId))});
    ASSERT_EQ(r.columns.size(), 6u);
    EXPECT_TRUE(r.columns[0].key);
    EXPECT_TRUE(r.columns[0].autoIncrement);
    EXPECT_EQ(r.columns[0].baseTable, "it_valores");
    EXPECT_EQ(r.columns[0].baseColumn, "codigo");
    EXPECT_FALSE(r.columns[1].key);
    EXPECT_FALSE(r.columns[1].nullable);
    // VARCHAR(40) is reported with size 40.
    EXPECT_EQ(r.columns[1].size, 40u);
    EXPECT_EQ(r.columns[2].type, "decimal");
    EXPECT_EQ(r.columns[2].decimals, 4u);
    EXPECT_EQ(r.columns[3].type, "bigint");
    EXPECT_EQ(r.columns[4].type, "date");
    EXPECT_TRUE(r.columns[5].baseTable.empty()); // computed: belongs to no table
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][1], "Água \"quente\"");
    EXPECT_EQ(r.rows[0][2], "12345678901234.5678");
    EXPECT_EQ(r.rows[0][3], "9223372036854775807");
    EXPECT_EQ(r.rows[0][4], "2024-02-29");

    // NULL comes back as an empty optional, not as an empty string.
    const auto nulls = client.query("SELECT valor, grande FROM it_valores WHERE nome = 'vazio'");
    ASSERT_EQ(nulls.rows.size(), 1u);
    EXPECT_FALSE(nulls.rows[0][0].has_value());
    EXPECT_FALSE(nulls.rows[0][1].has_value());
}

// Integers, dates and date-times come out exactly as the server itself writes them as text.
TEST_F(PoolerTest, NumbersAndDatesReadAsTheServerWritesThem)
{
    // Each entry is a column name and its SQL type; the loop below pairs every column with its
    // CAST AS CHAR.
    const std::vector<std::pair<const char*, const char*>> columns = {{"ti", "TINYINT"},
                                                                      {"tu", "TINYINT UNSIGNED"},
                                                                      {"si", "SMALLINT"},
                                                                      {"mi", "MEDIUMINT"},
                                                                      {"i", "INT"},
                                                                      {"iu", "INT UNSIGNED"},
                                                                      {"bi", "BIGINT"},
                                                                      {"bu", "BIGINT UNSIGNED"},
                                                                      {"z", "INT(5) ZEROFILL"},
                                                                      {"y", "YEAR"},
                                                                      {"d", "DATE"},
                                                                      {"dt", "DATETIME"},
                                                                      {"dt3", "DATETIME(3)"},
                                                                      {"dt6", "DATETIME(6)"},
                                                                      {"ts2", "TIMESTAMP(2) NULL"}};
    std::string create = "CREATE TABLE it_formatos (n INT PRIMARY KEY", select = "SELECT ";
    for (const auto& [name, type] : columns) {
        create += std::string(", ") + name + " " + type;
        // "SELECT " is 7 characters, so the comma is added only once something follows it: the
        // first column gives "SELECT ti, CAST(ti AS CHAR)", the next adds ", tu, CAST(tu AS
        // CHAR)".
        select += std::string(select.size() > 7 ? ", " : "") + name + ", CAST(" + name + " AS CHAR)";
    }
    client.execute("DROP TABLE IF EXISTS it_formatos");
    client.execute(create + ")");
    // Zero dates exist in databases filled by a lenient server; the managed one is strict.
    client.execute(
        "SET STATEMENT sql_mode = '' FOR INSERT INTO it_formatos VALUES "
        "(1, -128, 255, -32768, -8388608, -2147483648, 4294967295, -9223372036854775808, "
        "18446744073709551615, 42, "
        "2024, '2024-02-29', '2024-02-29 23:59:59', '2024-02-29 13:45:01.1', '1999-12-31 00:00:00.000001', "
        "'2024-02-29 13:45:01.99'),"
        "(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1901, '0000-00-00', '0000-00-00 00:00:00', '1000-01-01 00:00:00.5', "
        "'9999-12-31 23:59:59.999999', '1970-01-02 00:00:00'),"
        "(3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    const auto r = client.query(select + " FROM it_formatos ORDER BY n");
    ASSERT_EQ(r.rows.size(), 3u);
    // Column k sits at index 2k and the server's text of it at 2k + 1; on the NULL row both are
    // empty optionals.
    for (std::size_t row = 0; row < r.rows.size(); ++row)
        for (std::size_t k = 0; k < columns.size(); ++k)
            EXPECT_EQ(r.rows[row][2 * k], r.rows[row][2 * k + 1]) << columns[k].second << ", row " << row + 1;
    // Index 24 is column 12, dt3 (DATETIME(3)); the inserted fraction ".1" comes back padded to
    // three digits.
    EXPECT_EQ(r.rows[0][2 * 12], "2024-02-29 13:45:01.100");
}

// Three distinct statuses: a server error is 500, an unknown pooler 404, an unparseable body 400.
TEST_F(PoolerTest, DatabaseErrorsCarryTheServersText)
{
    const Reply r = client.post(path::kQuery, statement("SELECT * FROM tabela_que_nao_existe"));
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(errorMessage(r).find("tabela_que_nao_existe"), std::string::npos) << r.body;
    // "outro" is a pooler name no fixture serves.
    const Reply unknown = client.post(path::kQuery, R"({"pooler":"outro","sql":"SELECT 1"})");
    EXPECT_EQ(unknown.status, 404);
    const Reply garbage = client.post(path::kQuery, "{nao e json");
    EXPECT_EQ(garbage.status, 400);
}

// A statement past the pooler's time limit is stopped with a time-out, whichever way it was sent
// (an execute of a SELECT too: its rows are read, so the error they end with is not lost), and
// the connection then serves the next statement.
TEST_F(PoolerTest, StatementPastItsTimeLimitIsATimeoutAndTheConnectionServesOn)
{
    // A 300 ms limit on a single pooled connection over the shared database.
    PoolerOptions o;
    o.statementTimeoutMs = 300;
    o.poolSize = 1;
    o.attachTo = &pooler();
    PoolerProcess limited(o);
    PoolerClient c(limited);
    // MariaDB's sequence table makes a billion rows with an MD5 each, far more than 300 ms of
    // work.
    const std::string slow = "SELECT COUNT(*) FROM seq_1_to_1000000000 a WHERE MD5(a.seq) = 'x'";
    BatchRequest batch;
    // Names the shared pooler, which the attached process answers to.
    batch.pooler = pooler().poolerName();
    batch.steps = {{BatchStep::Kind::Query, slow, {}}};
    // The same slow statement sent as a query, an execute and a one-step batch.
    const std::pair<const char*, std::string> cases[] = {
        {path::kQuery, statement(slow)}, {path::kExecute, statement(slow)}, {path::kBatch, toJson(batch)}};
    for (const auto& [where, body] : cases) {
        SCOPED_TRACE(where);
        const auto t0 = std::chrono::steady_clock::now();
        const Reply r = c.post(where, body);
        // Well under the client's 60 s read timeout, so the pooler's limit is what stopped it.
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
        EXPECT_EQ(r.status, 504) << r.body;
        EXPECT_NE(errorMessage(r).find("max_statement_time"), std::string::npos)
            << r.body; // the server's own text
        // After each case the single connection must still answer the next statement.
        EXPECT_EQ(c.query("SELECT 7").rows.at(0).at(0), "7");
    }
}

// Statements that fail (bad SQL, bad parameters, server errors) are all closed on the server.
TEST_F(PoolerTest, FailedStatementsLeaveNoPreparedStatementOpen)
{
    // One connection, so the session's prepared-statement count reflects every statement the
    // pooler left open.
    PoolerProcess single(oneConnection());
    PoolerClient c(single);
    auto openStatements = [&] { return serverStatus(c, "SESSION_STATUS", "PREPARED_STMT_COUNT"); };
    c.execute("CREATE TABLE IF NOT EXISTS it_unico (id INT PRIMARY KEY)");
    c.execute("INSERT IGNORE INTO it_unico VALUES (1)");
    // Taken after the table setup; the counter's own query is itself a prepared statement.
    const long long before = openStatements();
    for (int i = 0; i < 20; ++i) {
        // Prepared, then refused when run: the server still holds the statement unless closed.
        EXPECT_EQ(
            c.post(path::kExecute, statement("INSERT INTO it_unico VALUES (:id)", {text("id", "1")})).status,
            500);
        // The subquery returns two rows (1 and 2), so the statement prepares fine and fails only
        // when run.
        EXPECT_EQ(
            c.post(
                 path::kQuery,
                 statement("SELECT id FROM it_unico WHERE id = (SELECT id FROM it_unico UNION ALL SELECT 2)"))
                .status,
            500);
        EXPECT_EQ(c.post(path::kQuery, statement("SELECT * FROM tabela_que_nao_existe")).status, 500);
        // A syntax error, refused at prepare time.
        EXPECT_EQ(c.post(path::kQuery, statement("SELEC 1")).status, 500);
        // The placeholder is :a but the value is named b; the pooler refuses it with 400 before
        // the server sees it.
        EXPECT_EQ(c.post(path::kQuery, statement("SELECT :a", {text("b", "1")})).status, 400);
        EXPECT_EQ(c.post(path::kExecute, statement("INSERT INTO tabela_que_nao_existe VALUES (1)")).status,
                  500);
    }
    // One extra open statement is allowed, such as the counting query kept between the two reads;
    // twenty rounds of six failures would leave far more if any were left open.
    EXPECT_LE(openStatements(), before + 1);
}

// A repeated statement is prepared once per connection and kept; it still answers with its
// table's current columns, runs again after a refusal or an answer cut short, and the connection
// keeps a bounded number of them.
TEST_F(PoolerTest, RepeatedStatementsArePreparedOnceAndFollowTheirTables)
{
    PoolerOptions o = oneConnection();
    // A cap of 5 rows, so the nine-row query below is answered 413.
    o.maxRows = 5;
    PoolerProcess single(o);
    PoolerClient c(single);
    c.execute("DROP TABLE IF EXISTS it_mantido");
    c.execute("CREATE TABLE it_mantido (id INT PRIMARY KEY, v INT)");
    c.execute("INSERT INTO it_mantido VALUES (1, 10), (2, 20), (3, 30)");
    const std::string select = "SELECT * FROM it_mantido WHERE id = :id";
    // Sends id 2 as an integer instead of text, so the same SQL is run with a differently typed
    // value.
    const Param asInteger{"id", Value{Value::Kind::Integer, "2"}};

    const long long prepared = serverStatus(c, "SESSION_STATUS", "COM_STMT_PREPARE");
    for (int i = 1; i <= 3; ++i) {
        // The second round uses the integer-typed value.
        const auto r = c.query(select, {i == 2 ? asInteger : text("id", std::to_string(i))});
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(r.rows[0].at(1), std::to_string(10 * i));
    }
    // The three selects and the counter's own statement, each prepared at most once.
    EXPECT_LE(serverStatus(c, "SESSION_STATUS", "COM_STMT_PREPARE") - prepared, 2);

    // The table changes under the kept statement: the answer has its new columns and types.
    c.execute("ALTER TABLE it_mantido ADD COLUMN w VARCHAR(10) NOT NULL DEFAULT 'novo'");
    // After the ALTER, the kept statement must answer with the new third column and its default.
    auto r = c.query(select, {text("id", "1")});
    ASSERT_EQ(r.columns.size(), 3u);
    EXPECT_EQ(r.columns[2].name, "w");
    EXPECT_EQ(r.rows.at(0).at(2), "novo");
    c.execute("ALTER TABLE it_mantido MODIFY v VARCHAR(20)");
    c.execute("UPDATE it_mantido SET v = 'dez' WHERE id = 1");
    r = c.query(select, {text("id", "1")});
    // After MODIFY to VARCHAR(20), column v is reported as "text" and holds the new string.
    EXPECT_EQ(r.columns.at(1).type, "text");
    EXPECT_EQ(r.rows.at(0).at(1), "dez");

    // Refused once (duplicate key), then run again; an answer cut short by the row limit, then
    // the same statement read whole.
    const std::string insert = "INSERT INTO it_mantido (id, v) VALUES (:id, 'x')";
    EXPECT_EQ(c.execute(insert, {text("id", "4")}).affectedRows, 1u);
    // The second insert of id 4 is a duplicate key (500); the next insert on the same statement
    // must still work.
    EXPECT_EQ(c.post(path::kExecute, statement(insert, {text("id", "4")})).status, 500);
    EXPECT_EQ(c.execute(insert, {text("id", "5")}).affectedRows, 1u);
    const std::string upTo = "SELECT seq FROM seq_1_to_10 WHERE seq <= :n";
    EXPECT_EQ(c.query(upTo, {text("n", "3")}).rows.size(), 3u);
    // Nine rows are over the cap of 5 (413); four rows right after must still come back whole.
    EXPECT_EQ(c.post(path::kQuery, statement(upTo, {text("n", "9")})).status, 413);
    EXPECT_EQ(c.query(upTo, {text("n", "4")}).rows.size(), 4u);

    // Many different statements: the connection closes the oldest instead of keeping them all.
    const long long open = serverStatus(c, "GLOBAL_STATUS", "PREPARED_STMT_COUNT");
    // 3 * 32 = 96 distinct statements; the open count may grow by at most 32, so the connection
    // keeps a bounded set.
    for (int i = 0; i < 3 * 32; ++i)
        EXPECT_EQ(c.query("SELECT :n + " + std::to_string(i), {text("n", "1")}).rows.at(0).at(0),
                  std::to_string(i + 1));
    EXPECT_LE(serverStatus(c, "GLOBAL_STATUS", "PREPARED_STMT_COUNT") - open, 32);
    // The first select, by now likely closed as oldest, must still run; row 3 has w = 'novo' from
    // the column default.
    EXPECT_EQ(c.query(select, {text("id", "3")}).rows.at(0).at(2), "novo");
}

// The server's limit on prepared statements is shared by every session: statements a
// connection only keeps give way to one that must run.
TEST_F(PoolerTest, KeptStatementsGiveWayAtTheServersLimit)
{
    PoolerProcess single(oneConnection());
    PoolerClient c(single);
    // Twenty distinct statements that the connection keeps open after running them.
    for (int i = 0; i < 20; ++i)
        c.query("SELECT " + std::to_string(i));
    // value() throws if the server returns NULL for the limit.
    const std::string limit = c.query("SELECT @@GLOBAL.max_prepared_stmt_count").rows.at(0).at(0).value();
    // Includes the twenty kept statements and those of every other session.
    const std::string open = std::to_string(serverStatus(c, "GLOBAL_STATUS", "PREPARED_STMT_COUNT"));
    // Root reaches the managed database through its socket only, as the user that runs it.
    MYSQL* root = mysql_init(nullptr);
    ASSERT_TRUE(
        mysql_real_connect(root, nullptr, "root", nullptr, nullptr, 0, pooler().socketPath().c_str(), 0))
        << mysql_error(root);
    auto setLimit = [&](const std::string& n) {
        const std::string sql = "SET GLOBAL max_prepared_stmt_count = " + n;
        EXPECT_EQ(mysql_real_query(root, sql.data(), sql.size()), 0) << mysql_error(root);
    };
    // With the limit at the current open count, any new prepare fails unless the connection first
    // closes one it only keeps.
    setLimit(open);
    std::vector<std::string> answers;
    // A failure is stored as its message instead of thrown, so the limit is restored before any
    // check; a failed query shows as a wrong answer.
    for (int i = 100; i < 110; ++i) {
        try {
            answers.push_back(c.query("SELECT " + std::to_string(i)).rows.at(0).at(0).value());
        } catch (const std::exception& e) {
            answers.push_back(e.what());
        }
    }
    // Restored before the checks run, since the limit is global to the shared server.
    setLimit(limit);
    mysql_close(root);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(answers[static_cast<std::size_t>(i)], std::to_string(100 + i));
}

// ---- named parameters through the real server -------------------------------------------------

struct ParamCase
{
    // Used both as the printed value and, via the name generator, as the test's name.
    const char* label;
    const char* sql;
    std::vector<Param> params;
    std::vector<std::optional<std::string>> expected; // the single row; empty when an error is expected
    const char* errorNames;                           // text the error must contain
};

// Prints the label so gtest shows it instead of the struct's bytes.
void PrintTo(const ParamCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParameterTable : public PoolerTest, public ::testing::WithParamInterface<ParamCase>
{
};

// An empty expected row means a refusal: status 400 and an error text containing errorNames.
TEST_P(ParameterTable, BindsOrRefusesAsExpected)
{
    const ParamCase& c = GetParam();
    const Reply r = client.post(path::kQuery, statement(c.sql, c.params));
    // errorNames is checked only for refusals; passing cases give an empty string.
    if (c.expected.empty()) {
        EXPECT_EQ(r.status, 400) << r.body;
        EXPECT_NE(errorMessage(r).find(c.errorNames), std::string::npos) << errorMessage(r);
        return;
    }
    ASSERT_EQ(r.status, 200) << r.body;
    const auto result = parseQueryResult(r.body);
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows[0], c.expected);
}

// Cases cover placeholders inside quotes, backticks and comments, repeated names, letter case, :=
// assignment, NULL, dates, and missing, extra or malformed values.
INSTANTIATE_TEST_SUITE_P(
    Pooler, ParameterTable,
    ::testing::Values(
        ParamCase{"simple", "SELECT :a", {text("a", "x")}, {"x"}, ""},
        ParamCase{"quote in value stays a value",
                  "SELECT :a",
                  {text("a", "'; DROP TABLE x; --")},
                  {"'; DROP TABLE x; --"},
                  ""},
        ParamCase{"inside quotes is text", "SELECT ':a', :a", {text("a", "v")}, {":a", "v"}, ""},
        ParamCase{
            "double quotes and backticks", "SELECT \":a\" AS `:b`, :a", {text("a", "v")}, {":a", "v"}, ""},
        ParamCase{"line comment", "SELECT :a -- :b\n", {text("a", "v")}, {"v"}, ""},
        ParamCase{"block comment", "SELECT /* :b */ :a", {text("a", "v")}, {"v"}, ""},
        ParamCase{"repeated name",
                  "SELECT :a, :a, CONCAT(:a, :b)",
                  {text("a", "1"), text("b", "2")},
                  {"1", "1", "12"},
                  ""},
        ParamCase{"letter case", "SELECT :Nome", {text("NOME", "ok")}, {"ok"}, ""},
        ParamCase{"assignment is not a parameter", "SELECT @tv := :a", {text("a", "7")}, {"7"}, ""},
        ParamCase{"null value", "SELECT :a IS NULL", {{"a", Value::null()}}, {"1"}, ""},
        ParamCase{"date value",
                  "SELECT DATE_ADD(:DataInicial, INTERVAL 1 DAY)",
                  {{"DataInicial", Value::date("2024-12-31")}},
                  {"2025-01-01"},
                  ""},
        ParamCase{"missing value names it", "SELECT :a, :faltando", {text("a", "1")}, {}, "faltando"},
        ParamCase{
            "extra value names it", "SELECT :a", {text("a", "1"), text("sobrando", "2")}, {}, "sobrando"},
        ParamCase{"bad date names it",
                  "SELECT :DataFinal",
                  {{"DataFinal", Value::date("2024-13-45")}},
                  {},
                  "DataFinal"}),
    [](const auto& info) {
        // Every non-alphanumeric character becomes '_', so "quote in value stays a value" names
        // the test quote_in_value_stays_a_value; labels must stay unique after this.
        std::string n = info.param.label;
        for (auto& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// ---- apply ------------------------------------------------------------------------------------

class ApplyTest : public PoolerTest
{
protected:
    // Recreated for each test; NOME is unique so the duplicate test can fail on it.
    void SetUp() override
    {
        client.execute("DROP TABLE IF EXISTS it_apply");
        client.execute("CREATE TABLE it_apply (CODIGO INT AUTO_INCREMENT PRIMARY KEY, NOME VARCHAR(40) "
                       "UNIQUE, VALOR DECIMAL(10,2))");
    }
    // The table defaults to upper case while created in lower case, and the key and sequence
    // fields differ in case too; the pooler is expected to accept them.
    Reply apply(std::vector<RowChange> changes, std::string table = "IT_APPLY")
    {
        ApplyRequest r;
        r.pooler = pooler().poolerName();
        r.table = std::move(table);
        r.keyFields = {"codigo"};
        r.sequenceField = "CODIGO";
        r.changes = std::move(changes);
        return client.post(path::kApply, toJson(r));
    }
    // Only NOME is given, so CODIGO comes from auto-increment.
    static RowChange insert(std::string nome)
    {
        return {RowChange::Kind::Insert, {text("NOME", std::move(nome))}, {}};
    }
    // Reads every row through a query and counts them.
    std::size_t count() { return client.query("SELECT * FROM it_apply").rows.size(); }
};

TEST_F(ApplyTest, InsertsReturnTheKeysTheServerGave)
{
    // The existing row takes the first key, so the keys reported must be the server's, not counted
    // from 1.
    client.execute("INSERT INTO it_apply SET NOME = 'existente'"); // keys start after it
    const Reply r = apply({insert("a"),
                           insert("b"),
                           {RowChange::Kind::Insert, {text("CODIGO", "100"), text("NOME", "c")}, {}}});
    ASSERT_EQ(r.status, 200) << r.body;
    const auto result = parseApplyResult(r.body);
    ASSERT_EQ(result.inserted.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto row =
            client.query("SELECT NOME FROM it_apply WHERE CODIGO = :c", {text("c", result.inserted[i].key)});
        ASSERT_EQ(row.rows.size(), 1u) << result.inserted[i].key;
        // Insert i carries name 'a' + i: a, b and c.
        EXPECT_EQ(row.rows[0][0], std::string(1, static_cast<char>('a' + i)));
    }
    EXPECT_EQ(result.inserted[2].key, "100");
}

TEST_F(ApplyTest, UpdateOfAGoneRowIsAConflictAndUndoesTheBatch)
{
    const auto keys = parseApplyResult(apply({insert("a")}).body);
    const std::string key = keys.inserted.at(0).key;
    // An update that sets the value already there can report zero changed rows, yet the row exists
    // and must not be a conflict.
    const Reply same = apply({{RowChange::Kind::Update, {text("NOME", "a")}, {text("codigo", key)}}});
    EXPECT_EQ(same.status, 200) << "an unchanged row still exists: " << same.body;

    // Key 9999 matches no row, so the update is a conflict (409) and the insert before it in the
    // same batch is undone, leaving only row "a".
    const Reply r =
        apply({insert("novo"), {RowChange::Kind::Update, {text("VALOR", "1.5")}, {text("CODIGO", "9999")}}});
    EXPECT_EQ(r.status, 409) << r.body;
    EXPECT_EQ(count(), 1u) << "the insert before the conflict must be undone";
}

TEST_F(ApplyTest, DeleteOfAGoneRowIsNotAnError)
{
    const std::string key = parseApplyResult(apply({insert("a")}).body).inserted.at(0).key;
    const RowChange del{RowChange::Kind::Delete, {}, {text("CODIGO", key)}};
    // The first delete removes the row; the second finds nothing and is still 200.
    EXPECT_EQ(apply({del}).status, 200);
    EXPECT_EQ(apply({del}).status, 200);
    EXPECT_EQ(count(), 0u);
}

TEST_F(ApplyTest, FailingChangeLeavesNothing)
{
    // The third insert repeats "x" on the unique NOME; all three must be undone.
    const Reply r = apply({insert("x"), insert("y"), insert("x")}); // unique NOME
    EXPECT_EQ(r.status, 500);
    EXPECT_NE(errorMessage(r).find("Duplicate"), std::string::npos) << r.body;
    EXPECT_EQ(count(), 0u);
}

TEST_F(ApplyTest, IdentifiersAreCheckedNotTrusted)
{
    struct Case
    {
        std::string table;
        std::string column;
    };
    // Table and column names with backticks and SQL in them, another schema, nonexistent names and
    // an expression: each must be refused with 400 and insert nothing.
    const std::vector<Case> cases{{"it_apply`; DROP TABLE it_apply; --", "NOME"},
                                  {"information_schema.tables", "NOME"},
                                  {"tabela_inexistente", "NOME"},
                                  {"it_apply", "NOME` = 'x', VALOR"},
                                  {"it_apply", "coluna_inexistente"},
                                  {"it_apply", "(SELECT 1)"}};
    for (const auto& c : cases) {
        const Reply r = apply({{RowChange::Kind::Insert, {text(c.column, "v")}, {}}}, c.table);
        EXPECT_EQ(r.status, 400) << c.table << " / " << c.column << ": " << r.body;
    }
    EXPECT_EQ(count(), 0u);
}

// ---- transactions -----------------------------------------------------------------------------

class TransactionTest : public PoolerTest
{
protected:
    // Recreated for each test.
    void SetUp() override
    {
        client.execute("DROP TABLE IF EXISTS it_tx");
        client.execute("CREATE TABLE it_tx (codigo INT AUTO_INCREMENT PRIMARY KEY, nome VARCHAR(20))");
    }
    std::string begin(PoolerClient& c)
    {
        // The begin body names only the pooler; the answer carries the first handle.
        const Reply r = c.post(path::kBegin, "{\"pooler\":\"" + pooler().poolerName() + "\"}");
        EXPECT_EQ(r.status, 200) << r.body;
        return parseTransactionResult(r.body).handle;
    }
    std::string insert(PoolerClient& c, const std::string& handle, const std::string& nome)
    {
        const Reply r =
            c.post(path::kExecute, statement("INSERT INTO it_tx SET nome = :n", {text("n", nome)}, handle));
        EXPECT_EQ(r.status, 200) << r.body;
        return parseExecuteResult(r.body).handle.value_or("");
    }
    std::size_t count(PoolerClient& c) { return c.query("SELECT * FROM it_tx").rows.size(); }
};

TEST_F(TransactionTest, CommitMakesWorkVisibleAndRollbackDiscardsIt)
{
    // h is replaced by each answer's handle; an earlier one is no longer valid.
    std::string h = begin(client);
    h = insert(client, h, "um");
    h = insert(client, h, "dois");
    const Reply inside = client.post(path::kQuery, statement("SELECT COUNT(*) FROM it_tx", {}, h));
    ASSERT_EQ(inside.status, 200) << inside.body;
    const auto q = parseQueryResult(inside.body);
    EXPECT_EQ(q.rows[0][0], "2");
    // Without a handle the count runs outside the transaction.
    EXPECT_EQ(count(client), 0u) << "uncommitted rows are not visible outside";
    // The commit uses the handle from the last answer inside the transaction.
    EXPECT_EQ(client.post(path::kCommit, "{\"handle\":\"" + *q.handle + "\"}").status, 200);
    EXPECT_EQ(count(client), 2u);

    h = begin(client);
    h = insert(client, h, "tres");
    // Rolls back "tres", so the count stays at the two committed rows.
    EXPECT_EQ(client.post(path::kRollback, "{\"handle\":\"" + h + "\"}").status, 200);
    EXPECT_EQ(count(client), 2u);
}

TEST_F(TransactionTest, LargeAnswerInsideATransactionArrivesWhole)
{
    // A whole (not streamed) answer of megabytes: more than the socket takes at once, so the
    // rest is written after the first part.
    const std::string h = begin(client);
    // 20000 rows of 200 characters is about 4 MB of text before any JSON.
    const Reply r = client.post(
        path::kQuery, statement("SELECT seq, REPEAT(CHAR(97 + seq % 26), 200) FROM seq_1_to_20000", {}, h));
    ASSERT_EQ(r.status, 200) << r.body.substr(0, 200);
    EXPECT_GT(r.body.size(), 4000000u);
    const auto q = parseQueryResult(r.body);
    ASSERT_EQ(q.rows.size(), 20000u);
    EXPECT_EQ(q.rows.front()[0], "1");
    EXPECT_EQ(q.rows.back()[0], "20000");
    // Row 20000: 20000 % 26 = 6, so CHAR(97 + 6) is 'g' repeated 200 times.
    EXPECT_EQ(q.rows.back()[1], std::string(200, static_cast<char>('a' + 20000 % 26)));
    // Even this large answer carries the next handle.
    ASSERT_TRUE(q.handle);
    EXPECT_EQ(client.post(path::kCommit, "{\"handle\":\"" + *q.handle + "\"}").status, 200);
}

TEST_F(TransactionTest, MisusedHandlesEndTheTransaction)
{
    std::string first = begin(client);
    // second is the handle after the first insert; first is now stale.
    const std::string second = insert(client, first, "um");
    // Replaying the old handle rolls the transaction back.
    EXPECT_EQ(client.post(path::kExecute, statement("INSERT INTO it_tx SET nome = 'x'", {}, first)).status,
              409);
    // After the replay even the current handle is refused, and the inserted row is gone.
    EXPECT_EQ(client.post(path::kCommit, "{\"handle\":\"" + second + "\"}").status, 409);
    EXPECT_EQ(count(client), 0u);

    std::string forged = begin(client);
    // Changing the last character makes a handle the pooler never issued: refused as malformed
    // (400), not as a stale handle (409).
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    EXPECT_EQ(client.post(path::kExecute, statement("SELECT 1", {}, forged)).status, 400);
}

TEST_F(TransactionTest, IdleTransactionIsRolledBack)
{
    PoolerOptions o;
    // A 300 ms idle limit on a pooler of its own.
    o.transactionIdleMs = 300;
    o.attachTo = &pooler();
    PoolerProcess shortIdle(o);
    PoolerClient c(shortIdle);
    std::string h = begin(c);
    h = insert(c, h, "esquecido");
    // Bounded wait for the reaper; the row must never become visible.
    Reply r;
    // Polls every 100 ms, taking the refreshed handle each time, and stops at the first refusal or
    // after the third successful use.
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        r = c.post(path::kQuery, statement("SELECT 1", {}, h));
        if (r.status != 200)
            break;
        h = parseQueryResult(r.body).handle.value_or(h); // kept alive only while used
        if (i == 2)
            break;
    }
    // 1.2 s unused is four times the idle limit, long enough for the transaction to be rolled
    // back.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    r = c.post(path::kCommit, "{\"handle\":\"" + h + "\"}");
    // The commit is refused and the row never became visible.
    EXPECT_EQ(r.status, 409) << r.body;
    EXPECT_EQ(count(c), 0u);
    // The pooler's log must record the expiry with this word.
    EXPECT_NE(shortIdle.logTail().find("expirada"), std::string::npos) << shortIdle.logTail();
}

TEST_F(TransactionTest, BatchIsAtomic)
{
    BatchRequest ok;
    ok.pooler = pooler().poolerName();
    // An insert with a parameter, then a count in the same transaction.
    ok.steps = {{BatchStep::Kind::Execute, "INSERT INTO it_tx SET nome = :n", {text("n", "a")}},
                {BatchStep::Kind::Query, "SELECT COUNT(*) FROM it_tx", {}}};
    const Reply r = client.post(path::kBatch, toJson(ok));
    ASSERT_EQ(r.status, 200) << r.body;
    const auto result = parseBatchResult(r.body);
    ASSERT_EQ(result.steps.size(), 2u);
    EXPECT_EQ(result.steps[0].execute.affectedRows, 1u);
    // The query step sees the insert before it: count 1.
    EXPECT_EQ(result.steps[1].query.rows[0][0], "1");

    BatchRequest bad = ok;
    // The second step names an unknown column, so the first step's insert must be undone.
    bad.steps = {{BatchStep::Kind::Execute, "INSERT INTO it_tx SET nome = 'b'", {}},
                 {BatchStep::Kind::Execute, "INSERT INTO it_tx SET coluna_errada = 1", {}}};
    const Reply failed = client.post(path::kBatch, toJson(bad));
    EXPECT_EQ(failed.status, 500);
    // The error text names the failing step's number.
    EXPECT_NE(errorMessage(failed).find("passo 2"), std::string::npos) << failed.body;
    // Only the row from the earlier successful batch remains.
    EXPECT_EQ(count(client), 1u);
}

// ---- limits, streaming, compression, encodings ------------------------------------------------

TEST_F(PoolerTest, LargeResultStreamsCompleteAndGzipped)
{
    // 30000 rows, enough that the answer is streamed.
    const std::string sql = "SELECT seq, CONCAT('linha ', seq) FROM seq_1_to_30000";
    const Reply plain = client.post(path::kQuery, statement(sql));
    ASSERT_EQ(plain.status, 200);
    const auto all = parseQueryResult(plain.body);
    ASSERT_EQ(all.rows.size(), 30000u);
    EXPECT_EQ(all.rows.back()[1], "linha 30000");

    // Stops httplib from inflating the body, so the raw gzip bytes can be checked.
    client.raw().set_decompress(false);
    const Reply gz = client.post(path::kQuery, statement(sql), {{"Accept-Encoding", "gzip"}});
    ASSERT_EQ(gz.status, 200);
    EXPECT_EQ(gz.header("Content-Encoding"), "gzip");
    // Highly repetitive rows compress to under a third.
    EXPECT_LT(gz.body.size(), plain.body.size() / 3);
    // Inflate by hand: the body must be exactly the uncompressed answer.
    z_stream zs{};
    // 16 + MAX_WBITS makes zlib expect a gzip header and trailer instead of a raw zlib stream.
    ASSERT_EQ(inflateInit2(&zs, 16 + MAX_WBITS), Z_OK);
    // Room for the whole answer plus 1024 bytes, so a single inflate call with Z_FINISH can reach
    // Z_STREAM_END.
    std::string out(plain.body.size() + 1024, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.body.data()));
    zs.avail_in = static_cast<uInt>(gz.body.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    // Trims the buffer to what was actually written.
    out.resize(zs.total_out);
    inflateEnd(&zs);
    EXPECT_EQ(out, plain.body);
}

TEST_F(PoolerTest, RowCapAnswersOverLimitInsteadOfTruncating)
{
    PoolerOptions o;
    // A cap of 100: exactly 100 rows pass, and 101 are refused with 413 before any row is sent.
    o.maxRows = 100;
    o.attachTo = &pooler();
    PoolerProcess capped(o);
    PoolerClient c(capped);
    EXPECT_EQ(c.query("SELECT seq FROM seq_1_to_100").rows.size(), 100u);
    const Reply small = c.post(path::kQuery, statement("SELECT seq FROM seq_1_to_101"));
    EXPECT_EQ(small.status, 413) << small.body;

    PoolerOptions big = o;
    // With a cap of 20000, the 30000 rows of about 50 bytes each pass the first streamed chunk
    // before the cap is hit.
    big.maxRows = 20000;
    PoolerProcess capped2(big);
    PoolerClient c2(capped2);
    // Past the first streamed chunk the status is already sent: the answer ends with an error.
    const Reply streamed =
        c2.post(path::kQuery, statement("SELECT seq, REPEAT('x', 50) FROM seq_1_to_30000"));
    // The status was already 200, so the refusal can only come as an error ending the body.
    EXPECT_THROW(parseQueryResult(streamed.body), ErrorReplyError);
}

TEST_F(PoolerTest, TextEncodingsAreConvertedAtTheEdge)
{
    // Request body in Latin-1 ('é' is one byte), answer asked in Latin-1 and in ASCII.
    const std::string latin1Body =
        "{\"sql\":\"SELECT :a, CONCAT(:a, '\xE9')\",\"params\":[{\"name\":\"a\",\"value\":\"caf\xE9\"}]}";
    const Reply latin = client.post(path::kQuery, latin1Body, {{"Accept-Charset", "iso-8859-1"}},
                                    "application/json; charset=iso-8859-1");
    ASSERT_EQ(latin.status, 200) << latin.body;
    // The charset asked for is named in the answer's Content-Type.
    EXPECT_NE(latin.header("Content-Type").find("iso-8859-1"), std::string::npos);
    // The byte 0xE9 alone and doubled by CONCAT must appear unconverted in the Latin-1 answer.
    EXPECT_NE(latin.body.find("\"caf\xE9\""), std::string::npos) << latin.body;
    EXPECT_NE(latin.body.find("\"caf\xE9\xE9\""), std::string::npos);
    const Reply latinGz =
        client.post(path::kQuery, latin1Body, {{"Accept-Charset", "iso-8859-1"}, {"Accept-Encoding", "gzip"}},
                    "application/json; charset=iso-8859-1");
    EXPECT_EQ(latinGz.header("Content-Encoding"), "gzip");
    EXPECT_EQ(latinGz.body, latin.body); // the client inflated it

    // Text with letters outside ASCII, answered in US-ASCII.
    const Reply ascii = client.post(path::kQuery, statement("SELECT :a", {text("a", "ação €")}),
                                    {{"Accept-Charset", "us-ascii"}});
    ASSERT_EQ(ascii.status, 200);
    // Every byte of the answer is below 0x80, yet it parses back to the same text, so the
    // characters travel as JSON escapes.
    for (unsigned char ch : ascii.body)
        ASSERT_LT(ch, 0x80) << ascii.body;
    EXPECT_EQ(parseQueryResult(ascii.body).rows.at(0).at(0), "ação €");

    // With no charset asked, the answer is UTF-8 and reads back the same.
    const Reply utf8 = client.post(path::kQuery, statement("SELECT :a", {text("a", "ação €")}));
    EXPECT_EQ(parseQueryResult(utf8.body).rows.at(0).at(0), "ação €");
}

TEST_F(PoolerTest, SeveralClientsAtOnce)
{
    client.execute("DROP TABLE IF EXISTS it_concorrente");
    client.execute("CREATE TABLE it_concorrente (codigo INT AUTO_INCREMENT PRIMARY KEY, cliente INT, n INT)");
    // Eight threads of forty inserts and counts each, against the shared pooler.
    constexpr int kClients = 8, kEach = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kClients; ++t)
        threads.emplace_back([t, &failures] {
            // Each thread has its own client; none is shared between threads.
            PoolerClient c(pooler());
            for (int i = 0; i < kEach; ++i) {
                const Reply r = c.post(
                    path::kExecute, statement("INSERT INTO it_concorrente SET cliente = :c, n = :n",
                                              {text("c", std::to_string(t)), text("n", std::to_string(i))}));
                const Reply q =
                    c.post(path::kQuery, statement("SELECT COUNT(*) FROM it_concorrente WHERE cliente = :c",
                                                   {text("c", std::to_string(t))}));
                // Each thread counts only its own rows, so after its (i+1)-th insert the count
                // must be exactly i + 1.
                if (r.status != 200 || q.status != 200 ||
                    parseQueryResult(q.body).rows[0][0] != std::to_string(i + 1))
                    ++failures;
            }
        });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // 8 * 40 = 320 rows in all.
    EXPECT_EQ(client.query("SELECT COUNT(*) FROM it_concorrente").rows[0][0],
              std::to_string(kClients * kEach));
}

// ---- TLS ------------------------------------------------------------------------------------------

TEST(PoolerTls, ServesOverTlsWithTheConfiguredCertificate)
{
    // A certificate for 127.0.0.1 made for this test; the client trusts exactly it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tervalis-tls-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    PoolerOptions o;
    o.attachTo = &pooler();
    // The certificate and key paths go to the pooler as two setting lines.
    o.serverSettings = "tls_certificate = " + cert + "\ntls_key = " + key;
    PoolerProcess p(o);

    httplib::SSLClient tls(p.host(), p.port());
    // The test's own certificate is the only authority trusted.
    tls.set_ca_cert_path(cert.c_str());
    tls.enable_server_certificate_verification(true);
    tls.set_keep_alive(true);
    tls.set_read_timeout(30, 0);
    auto list = tls.Get(path::kPoolers);
    // On failure the pooler's log tail shows why the handshake failed.
    ASSERT_TRUE(list) << httplib::to_string(list.error()) << p.logTail();
    EXPECT_EQ(list->status, 200);
    // A streamed answer, on the same connection.
    StatementRequest r;
    r.pooler = p.poolerName();
    r.sql = "SELECT seq, CONCAT('linha ', seq) FROM seq_1_to_20000";
    // The same keep-alive client, so the streamed answer follows on the same TLS connection.
    auto rows = tls.Post(path::kQuery, toJson(r), "application/json");
    ASSERT_TRUE(rows) << httplib::to_string(rows.error());
    ASSERT_EQ(rows->status, 200);
    const auto result = parseQueryResult(rows->body);
    ASSERT_EQ(result.rows.size(), 20000u);
    EXPECT_EQ(result.rows.back()[1], "linha 20000");

    // Plain HTTP on the TLS port gets no answer.
    httplib::Client plainClient(p.host(), p.port());
    plainClient.set_read_timeout(10, 0);
    auto plainReply = plainClient.Get(path::kPoolers);
    // Either no answer at all or one that is not 200.
    EXPECT_TRUE(!plainReply || plainReply->status != 200);
    std::filesystem::remove_all(dir);
}

// ---- authentication ---------------------------------------------------------------------------

TEST(PoolerAuth, NoneListsPoolersWithoutCredentials)
{
    // The shared pooler runs without authentication.
    PoolerClient c(pooler());
    const Reply r = c.get(path::kPoolers);
    ASSERT_EQ(r.status, 200);
    // The list holds exactly the shared pooler's name.
    EXPECT_EQ(parsePoolerList(r.body).names, std::vector<std::string>{pooler().poolerName()});
}

TEST(PoolerAuth, BasicChecksUserAndPassword)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Basic;
    o.attachTo = &pooler();
    PoolerProcess p(o);
    // Builds a Basic header from base64 of "user:password".
    auto basic = [](const std::string& user, const std::string& pass) {
        return httplib::Headers{{"Authorization", "Basic " + base64Encode(user + ":" + pass)}};
    };
    PoolerClient c(p);
    // No header, a wrong password, a wrong user and undecodable base64 are each refused with 401;
    // only the right pair is accepted.
    EXPECT_EQ(c.get(path::kPoolers).status, 401);
    EXPECT_EQ(c.get(path::kPoolers, basic(p.user(), p.password() + "x")).status, 401);
    EXPECT_EQ(c.get(path::kPoolers, basic("outro", p.password())).status, 401);
    EXPECT_EQ(c.get(path::kPoolers, {{"Authorization", "Basic !!!"}}).status, 401);
    EXPECT_EQ(c.get(path::kPoolers, basic(p.user(), p.password())).status, 200);
    // Again (from the credential cache) and for a statement.
    EXPECT_EQ(c.post(path::kQuery, statement("SELECT 1"), basic(p.user(), p.password())).status, 200);
    EXPECT_EQ(c.post(path::kQuery, statement("SELECT 1"), basic(p.user(), "errada")).status, 401);
    // Waits for the refused statement's log line before reading the tail, so the check below sees
    // the requests above.
    ASSERT_TRUE(p.waitForLog("POST /v1/query 401")) << p.logTail();
    EXPECT_EQ(p.logTail(200).find(p.password()), std::string::npos) << "a password reached the log";
}

TEST(PoolerAuth, BearerIssuesTokensAndRefusesBadOnes)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Bearer;
    o.attachTo = &pooler();
    PoolerProcess p(o);
    PoolerClient c(p);
    // A wrong key gets no token; the fixture's client key does.
    EXPECT_EQ(c.post(path::kToken, "{\"key\":\"errada\"}").status, 401);
    const Reply t = c.post(path::kToken, "{\"key\":\"" + p.clientKey() + "\"}");
    ASSERT_EQ(t.status, 200) << t.body;
    const auto token = parseTokenResult(t.body);
    EXPECT_GT(token.expiresIn, 0);
    auto bearer = [](const std::string& tok) { return httplib::Headers{{"Authorization", "Bearer " + tok}}; };
    EXPECT_EQ(c.get(path::kPoolers, bearer(token.token)).status, 200);
    // A request without the header is refused even after a token was issued.
    EXPECT_EQ(c.get(path::kPoolers).status, 401);

    // Signed with the fixture's secret, a token issued with -120 s is already expired; one signed
    // with another secret is forged.
    const tervalis::server::JwtSigner sameSecret(p.jwtSecret());
    const tervalis::server::JwtSigner otherSecret(std::string(64, 'x'));
    const std::string expired = sameSecret.issue("tervalis", std::chrono::seconds(-120));
    const std::string forged = otherSecret.issue("tervalis", std::chrono::seconds(600));
    std::string tampered = token.token;
    // Flips one character in the middle of a real token.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'a' ? 'b' : 'a';
    // Expired, forged, tampered and a three-part string that is no token: each refused with 401.
    for (const auto& bad : {expired, forged, tampered, std::string("abc.def.ghi")})
        EXPECT_EQ(c.post(path::kQuery, statement("SELECT 1"), bearer(bad)).status, 401) << bad;
    // A fresh token signed with the same secret is accepted, though the token path never issued
    // it.
    EXPECT_EQ(c.post(path::kQuery, statement("SELECT 1"),
                     bearer(sameSecret.issue("tervalis", std::chrono::seconds(60))))
                  .status,
              200);
}

TEST(PoolerAuth, StaticTokenInHeaderOrRequestField)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Token;
    o.attachTo = &pooler();
    PoolerProcess p(o);
    PoolerClient c(p);
    // The exact token is accepted; the same token with one more character, or no header, is
    // refused.
    EXPECT_EQ(c.get(path::kPoolers, {{"Authorization", "Token " + p.staticToken()}}).status, 200);
    EXPECT_EQ(c.get(path::kPoolers, {{"Authorization", "Token " + p.staticToken() + "0"}}).status, 401);
    EXPECT_EQ(c.get(path::kPoolers).status, 401);

    StatementRequest r;
    r.pooler = p.poolerName();
    r.sql = "SELECT 1";
    // The token carried in the request body instead of a header.
    r.token = p.staticToken();
    EXPECT_EQ(c.post(path::kQuery, toJson(r)).status, 200);
    // The pooler list also accepts the token in a POST body.
    EXPECT_EQ(c.post(path::kPoolers, "{\"token\":\"" + p.staticToken() + "\"}").status, 200);
    r.token = "errado";
    EXPECT_EQ(c.post(path::kQuery, toJson(r)).status, 401);
    ASSERT_TRUE(p.waitForLog("POST /v1/query 401")) << p.logTail();
    // After the refused request is logged, the token must not appear in the log tail.
    EXPECT_EQ(p.logTail(200).find(p.staticToken()), std::string::npos) << "a token reached the log";
}

} // namespace
