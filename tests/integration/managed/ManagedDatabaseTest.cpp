// One managed MariaDB per run (starting one costs seconds): migrations, demo data, the schema's case
// and boolean rules, every statement the client sends, and the child's life cycle (last).
#include "ManagedDatabase.h"
#include "SqlScript.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using tervalis::server::ManagedDatabase;
using tervalis::server::ManagedDatabaseOptions;

namespace {

// TERVALIS_SOURCE_DIR comes from the build and is the source tree root; the schema migrations,
// demo scripts and server config file are all found under its db folder.
const fs::path kSource = TERVALIS_SOURCE_DIR;
const std::string kAppPassword = "app-Senha#1'\"\\"; // quotes and a backslash must survive
const std::string kAdminPassword = "Adm!n-Demo-2024";

using Row = std::vector<std::optional<std::string>>;

// Opens a connection as the application account on the managed server's Unix socket. It never uses
// TCP, which the server has switched off. On failure it records a non-fatal test failure and
// returns nullptr, so callers must check the pointer before using it.
MYSQL* connectApp(const std::string& socket)
{
    MYSQL* c = mysql_init(nullptr);
    // The charset is set before connecting so that accented text, whether bound as parameters or
    // read back in results, travels as utf8mb4 in both directions.
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(c, nullptr, "tervalis", kAppPassword.c_str(), "tervalis", 0, socket.c_str(), 0)) {
        ADD_FAILURE() << "connect: " << mysql_error(c);
        mysql_close(c);
        return nullptr;
    }
    return c;
}

// Runs a statement through the prepared-statement API with every parameter bound as text.
std::vector<Row> query(MYSQL* c, const std::string& sql,
                       const std::vector<std::optional<std::string>>& params = {})
{
    // Every error path goes through fail, which closes the statement and returns the rows
    // collected so far. Those rows are empty, because failures happen before any fetch.
    MYSQL_STMT* st = mysql_stmt_init(c);
    std::vector<Row> rows;
    auto fail = [&](const char* step) {
        ADD_FAILURE() << step << ": " << mysql_stmt_error(st) << "\n  in: " << sql;
        mysql_stmt_close(st);
        return rows;
    };
    if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0)
        return fail("prepare");
    // mysql_stmt_bind_param keeps pointers into in, inLen, inNull and the caller's params strings.
    // All of them must stay alive until mysql_stmt_execute has run, which holds because they are
    // locals of this call.
    std::vector<MYSQL_BIND> in(params.size());
    std::vector<unsigned long> inLen(params.size());
    std::vector<my_bool> inNull(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        std::memset(&in[i], 0, sizeof(MYSQL_BIND));
        // A std::nullopt parameter is sent as SQL NULL through is_null, with a null buffer and
        // length 0. Any present value, even an empty string, is sent as text.
        inNull[i] = !params[i].has_value();
        inLen[i] = params[i] ? params[i]->size() : 0;
        in[i].buffer_type = MYSQL_TYPE_STRING;
        in[i].buffer = params[i] ? const_cast<char*>(params[i]->data()) : nullptr;
        in[i].buffer_length = inLen[i];
        in[i].length = &inLen[i];
        in[i].is_null = &inNull[i];
    }
    // Statements without placeholders skip binding, because binding an empty array is not needed.
    if (!in.empty() && mysql_stmt_bind_param(st, in.data()) != 0)
        return fail("bind");
    if (mysql_stmt_execute(st) != 0)
        return fail("execute");
    // Only statements that produce a result set have metadata. For INSERT, UPDATE and similar
    // statements it is null, and the function returns an empty vector.
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (meta) {
        const unsigned n = mysql_num_fields(meta);
        mysql_free_result(meta);
        std::vector<MYSQL_BIND> out(n);
        // Each column is read as text into its own 4096-byte buffer. len receives the value's real
        // length, so values with embedded bytes are copied whole up to that size.
        std::vector<std::vector<char>> buf(n, std::vector<char>(4096));
        std::vector<unsigned long> len(n);
        std::vector<my_bool> isNull(n);
        for (unsigned i = 0; i < n; ++i) {
            std::memset(&out[i], 0, sizeof(MYSQL_BIND));
            out[i].buffer_type = MYSQL_TYPE_STRING;
            out[i].buffer = buf[i].data();
            out[i].buffer_length = buf[i].size();
            out[i].length = &len[i];
            out[i].is_null = &isNull[i];
        }
        mysql_stmt_bind_result(st, out.data());
        // Rows are collected until mysql_stmt_fetch stops returning 0; MYSQL_NO_DATA marks the
        // normal end.
        while (mysql_stmt_fetch(st) == 0) {
            Row r;
            for (unsigned i = 0; i < n; ++i)
                r.push_back(isNull[i] ? std::nullopt
                                      : std::optional<std::string>(std::string(buf[i].data(), len[i])));
            rows.push_back(r);
        }
    }
    mysql_stmt_close(st);
    return rows;
}

// Returns the first column of the first row. It returns "<no row>" when there is no row, and
// "<null>" when that value is SQL NULL, so tests can compare plain strings in every case.
std::string scalar(MYSQL* c, const std::string& sql,
                   const std::vector<std::optional<std::string>>& params = {})
{
    auto rows = query(c, sql, params);
    if (rows.empty() || rows[0].empty())
        return "<no row>";
    return rows[0][0].value_or("<null>");
}

// ":Name" outside quotes becomes "?", as the pooler does before binding.
std::string toPositional(const std::string& s)
{
    // quote holds the quote character currently open (single, double or backtick), or 0 outside
    // quotes. Inside quotes every character is copied unchanged until the same quote character
    // closes them.
    std::string out;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char ch = s[i];
        if (quote) {
            out += ch;
            if (ch == quote)
                quote = 0;
        } else if (ch == '\'' || ch == '"' || ch == '`') {
            quote = ch;
            out += ch;
        } else if (ch == ':' && i + 1 < s.size() &&
                   (std::isalpha(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '_')) {
            size_t j = i + 1;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            out += '?';
            // i is set to the name's last character so that the loop's ++i resumes right after the
            // name.
            i = j - 1;
        } else {
            out += ch;
        }
    }
    return out;
}

// Turns the two-character sequences \r and \t in a statements-file line into a real carriage
// return and tab. Every other backslash is copied as it stands, so "a\\tb" becomes "a", tab, "b".
std::string unescape(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'r' || line[i + 1] == 't')) {
            out += line[i + 1] == 'r' ? '\r' : '\t';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Starts one ManagedDatabase for the whole test run and shares it with every test through
// instance. It also counts the supervisor's restart reports so that the lifecycle test can wait
// for them.
class ManagedEnvironment : public ::testing::Environment
{
public:
    // Set in SetUp. Tests dereference it without checking, so they rely on gtest running this
    // environment's SetUp before any test.
    static inline ManagedEnvironment* instance = nullptr;
    fs::path root;
    std::unique_ptr<ManagedDatabase> db;
    // restarts is atomic because the lifecycle test polls it in a loop. lastRestart is guarded by
    // restartMutex, which the test also takes before reading it.
    std::atomic<int> restarts{0};
    std::string lastRestart;
    std::mutex restartMutex;

    ManagedDatabaseOptions options()
    {
        ManagedDatabaseOptions o;
        // Deep enough that the socket cannot live inside it (sockaddr_un limit).
        o.dataDir = root / "a-rather-long-folder-name-for-the-managed-database" /
                    "and-one-more-level-below-it" / "data";
        // The server is started with the repository's own mariadb.cnf. The server settings that
        // StartsOnPrivateSocketWithoutTcp reads back, such as skip_networking and
        // lower_case_table_names, come through this file.
        o.configFile = kSource / "db" / "mariadb.cnf";
        o.appPassword = kAppPassword;
        // The start is given up to 90 seconds, generous because the first start also creates the
        // data folder.
        o.startTimeoutSeconds = 90;
        // Called with a text describing each restart. It records the latest text under the lock
        // and then bumps the counter. RestartKeepsDataAndSupervisorRevivesAKilledChild waits on
        // the counter first, so the text is already stored when it reads it.
        o.onRestart = [this](const std::string& what) {
            std::lock_guard<std::mutex> lock(restartMutex);
            lastRestart = what;
            ++restarts;
        };
        return o;
    }

    void SetUp() override
    {
        instance = this;
        // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own writable
        // buffer is passed. The resulting unique folder becomes root for every file this run
        // creates.
        std::string tmpl = (fs::temp_directory_path() / "tst-managed-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        db = std::make_unique<ManagedDatabase>(options());
        db->start();
    }

    // The database object is destroyed before its folder is removed. remove_all takes an
    // error_code so that cleanup never throws during teardown.
    void TearDown() override
    {
        db.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Registered before main (gtest_main) runs.
::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ManagedEnvironment);

// The one application connection shared by the schema and demo tests. It is opened lazily on first
// use, which happens after the environment has started the server.
MYSQL* appConnection()
{
    static MYSQL* conn = nullptr;
    if (!conn)
        conn = connectApp(ManagedEnvironment::instance->db->socketPath());
    return conn;
}

// Counts the .sql files in db/schema. MigrationsApplyOnceAndDemoLoadsOnceWithHashedAdminPassword
// compares this count both with what applyMigrations applies on a fresh database and with the rows
// in schema_version.
int migrationFileCount()
{
    int n = 0;
    for (auto& e : fs::directory_iterator(kSource / "db" / "schema"))
        if (e.path().extension() == ".sql")
            ++n;
    return n;
}

// Order matters in this file: the schema and demo tests run first, the life cycle last.

TEST(ManagedDatabase, StartsOnPrivateSocketWithoutTcp)
{
    auto& env = *ManagedEnvironment::instance;
    ASSERT_TRUE(env.db->isRunning());
    const std::string socket = env.db->socketPath();
    // The socket path must fit sockaddr_un's sun_path, so the test checks that it stayed at most
    // 100 characters despite the deeply nested data folder.
    EXPECT_LE(socket.size(), 100u);
    EXPECT_EQ(socket.rfind("/tmp/tervalis-db-", 0), 0u) << socket; // long data folder: short fallback
    MYSQL* c = appConnection();
    ASSERT_NE(c, nullptr);
    // skip_networking reads 1 when TCP is off. lower_case_table_names reads 1 when table names are
    // case-insensitive, which the mixed-case table names in the rule cases depend on.
    EXPECT_EQ(scalar(c, "SELECT @@skip_networking"), "1");
    EXPECT_EQ(scalar(c, "SELECT @@lower_case_table_names"), "1");
    EXPECT_EQ(
        scalar(
            c,
            "SELECT DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'tervalis'"),
        "utf8mb4_bin");
    // The application account sees only its own schema.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = 'mysql'"), "0");
}

TEST(ManagedDatabase, MigrationsApplyOnceAndDemoLoadsOnceWithHashedAdminPassword)
{
    MYSQL* c = appConnection();
    ASSERT_NE(c, nullptr);
    // On the fresh database every migration file is pending, so the count applied equals the file
    // count. The second call finds nothing pending and returns 0.
    EXPECT_EQ(tervalis::server::applyMigrations(c, kSource / "db" / "schema"), migrationFileCount());
    EXPECT_EQ(tervalis::server::applyMigrations(c, kSource / "db" / "schema"), 0);
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM schema_version"), std::to_string(migrationFileCount()));
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM Verify"), "1");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM configuracoes WHERE CODIGO = 1"), "1");

    // An empty admin password is refused with an exception. After that, the first real load
    // returns true and a repeated load returns false, because the demo is loaded once only.
    EXPECT_THROW(tervalis::server::loadDemoData(c, kSource / "db" / "demo", ""), std::runtime_error);
    EXPECT_TRUE(tervalis::server::loadDemoData(c, kSource / "db" / "demo", kAdminPassword));
    EXPECT_FALSE(tervalis::server::loadDemoData(c, kSource / "db" / "demo", kAdminPassword));

    auto admin = query(c, "SELECT SENHA, CODIGO FROM cad_usuario WHERE USUARIO = ?", {"admin"});
    ASSERT_EQ(admin.size(), 1u);
    const std::string phc = admin[0][0].value_or("");
    // The stored value must be an argon2id PHC string, with the plain password nowhere inside it.
    // libsodium must be initialised before crypto_pwhash_str_verify is used.
    EXPECT_EQ(phc.rfind("$argon2id$", 0), 0u) << phc;
    EXPECT_EQ(phc.find(kAdminPassword), std::string::npos);
    ASSERT_GE(sodium_init(), 0);
    EXPECT_EQ(crypto_pwhash_str_verify(phc.c_str(), kAdminPassword.data(), kAdminPassword.size()), 0);
    // The same password in lower case, 15 bytes long, must not verify, so the hash check is
    // case-sensitive.
    EXPECT_NE(crypto_pwhash_str_verify(phc.c_str(), "adm!n-demo-2024", 15), 0);
    // The admin password passes through this session variable during the demo load. It must be
    // NULL afterwards.
    EXPECT_EQ(scalar(c, "SELECT @tervalis_admin_senha"), "<null>"); // not left in the session
    // Every menu entry and action, and the demo's shape.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_usuarios_permissoes WHERE ID_USUARIO = ?", {admin[0][1]}),
              "39");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_usuarios_permissoes WHERE ACESSO = 'acFaturamento'"), "1");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_portaria"), "2");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_emitente"), "1");
}

TEST(ManagedDatabase, DemoCnpjsHaveValidCheckDigits)
{
    MYSQL* c = appConnection();
    // Gathers every demo CNPJ from clients, suppliers and the issuer. The test needs at least 7 of
    // them.
    auto rows = query(c, "SELECT CNPJ FROM cad_clientes WHERE CNPJ IS NOT NULL UNION ALL "
                         "SELECT CNPJ FROM cad_fornecedor UNION ALL SELECT CNPJ FROM cad_emitente");
    ASSERT_GE(rows.size(), 7u);
    for (const Row& r : rows) {
        std::string d;
        for (char ch : r[0].value_or(""))
            if (std::isdigit(static_cast<unsigned char>(ch)))
                d += ch;
        ASSERT_EQ(d.size(), 14u) << *r[0];
        // The standard CNPJ modulo-11 check. The first check digit uses weights w[1..12] over 12
        // digits, and the second uses w[0..12] over 13. A sum whose remainder is below 2 gives 0;
        // otherwise the digit is 11 minus the remainder.
        auto digit = [&](int count) {
            static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
            int sum = 0;
            for (int i = 0; i < count; ++i)
                sum += (d[i] - '0') * w[13 - count + i];
            // Worked on 11.222.333/0001-81: the first sum is 102, 102 % 11 = 3, and 11 - 3 = 8.
            // The second sum is 120, 120 % 11 = 10, and 11 - 10 = 1. That gives the check digits
            // "81".
            return sum % 11 < 2 ? 0 : 11 - sum % 11;
        };
        EXPECT_EQ(digit(12), d[12] - '0') << *r[0];
        EXPECT_EQ(digit(13), d[13] - '0') << *r[0];
    }
}

// Rows the rule table below searches; markers keep them apart from the demo data.
class SchemaRules : public ::testing::Test
{
protected:
    // Runs once before the suite's tests. Each marked row is inserted through query, which reports
    // any failure without stopping. Table names are written in mixed case on purpose, and they
    // resolve only because table names are case-insensitive on this server.
    static void SetUpTestSuite()
    {
        MYSQL* c = appConnection();
        query(c, "INSERT INTO cad_usuario SET USUARIO = ?, SENHA = ?, NOME_COMPLETO = ?",
              {"maria.zt", "Segredo-ZT", "Maria"});
        query(c, "INSERT INTO cad_contas SET NOME_CONTA = ?, STATUS = ?", {"Conta Zeta Teste", "1"});
        query(c, "INSERT INTO CAD_CLIENTES SET RAZAO_SOCIAL = ?, COD_INTERNO = ?, CNPJ = ?",
              {"Zeta Ambiental Ltda", "ZT-01", "11.222.333/0001-81"});
        query(c, "INSERT INTO cad_matriz SET DESCRICAO = ?", {"Água Superficial Zeta"});
        query(c, "INSERT INTO Cad_funcionarios SET NOME = ?, STATUS = ?", {"Funcionário Zeta", "0"});
        // The three requests differ only in EM_COLETA and STATUS. The em_coleta = 'False' case
        // must pick ZT-SOL-LIVRE out of the three.
        query(c, "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?, EM_COLETA = ?",
              {"ZT-SOL-LIVRE", "0"});
        query(c, "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?, EM_COLETA = ?",
              {"ZT-SOL-FORA", "1"});
        query(c, "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?, EM_COLETA = ?, STATUS = ?",
              {"ZT-SOL-FECHADA", "0", "F"});
    }
};

struct RuleCase
{
    const char* name;
    const char* sql;
    std::vector<std::optional<std::string>> params;
    std::vector<std::string> expected; // first column of every row, in order
};

TEST_F(SchemaRules, CaseAndBooleanRulesHoldThroughBoundParameters)
{
    // Today's date is read from the server, so the date-range case compares against the server's
    // clock rather than the test machine's.
    const std::string today = scalar(appConnection(), "SELECT CURRENT_DATE");
    const std::vector<RuleCase> cases = {
        {"login: name in capitals matches",
         "select USUARIO from cad_usuario where Upper(USUARIO) = Upper(?) AND SENHA = ?",
         {"MARIA.ZT", "Segredo-ZT"},
         {"maria.zt"}},
        {"login: password differing in case refused",
         "select USUARIO from cad_usuario where Upper(USUARIO) = Upper(?) AND SENHA = ?",
         {"maria.zt", "segredo-zt"},
         {}},
        {"account search: case significant, exact case",
         "select NOME_CONTA from cad_contas where NOME_CONTA like ? and STATUS = ?",
         {"%Zeta%", "1"},
         {"Conta Zeta Teste"}},
        {"account search: case significant, other case",
         "select NOME_CONTA from cad_contas where NOME_CONTA like ? and STATUS = ?",
         {"%zeta%", "1"},
         {}},
        {"UPPER like UPPER ignores case",
         "select RAZAO_SOCIAL from CAD_CLIENTES where UPPER(RAZAO_SOCIAL) like UPPER(?)",
         {"%zeta AMBIENTAL%"},
         {"Zeta Ambiental Ltda"}},
        {"UPPER like UPPER ignores case of accented letters",
         "select DESCRICAO from cad_matriz cm where UPPER(cm.descricao) like upper(?)",
         {"%água superficial zeta%"},
         {"Água Superficial Zeta"}},
        // Text columns ignore accents and letter case ...
        {"plain LIKE on a client's COD_INTERNO ignores case",
         "select RAZAO_SOCIAL from CAD_CLIENTES where COD_INTERNO LIKE ?",
         {"zt-01"},
         {"Zeta Ambiental Ltda"}},
        {"plain = ignores case",
         "select RAZAO_SOCIAL from cad_clientes where RAZAO_SOCIAL = ?",
         {"zeta ambiental ltda"},
         {"Zeta Ambiental Ltda"}},
        {"LIKE typed without accents finds the accented name",
         "select DESCRICAO from cad_matriz cm where UPPER(cm.descricao) like upper(?)",
         {"%agua superficial zeta%"},
         {"Água Superficial Zeta"}},
        // ... except the searches whose letter case is significant.
        {"request number: case significant",
         "select NUMERO_SOLICIT from solicitacao_ensaio where NUMERO_SOLICIT like ?",
         {"zt-sol-livre"},
         {}},
        {"mixed-case table and column names",
         "select NOME from Cad_FUNCIONARIOS where Nome = ? and Status = ?",
         {"Funcionário Zeta", "0"},
         {"Funcionário Zeta"}},
        {"mixed-case one-row table", "select COUNT(*) from Verify v where v.CODIGO is not null", {}, {"1"}},
        {"em_coleta = 'False' lists open requests not out for sampling",
         "select s.NUMERO_SOLICIT from SOLICITACAO_ENSAIO s left join CAD_CLIENTES c on c.CODIGO = "
         "s.SOLICIT_CLIENTE "
         "where NUMERO_SOLICIT like ? and s.STATUS = 'A' and em_coleta = 'False' order by NUMERO_SOLICIT",
         {"ZT-SOL-%"},
         {"ZT-SOL-LIVRE"}},
        {"EM_COLETA written as \"1\" reads as 1",
         "select EM_COLETA from solicitacao_ensaio where NUMERO_SOLICIT = ?",
         {"ZT-SOL-FORA"},
         {"1"}},
        {"a request dated today is inside a range ending today",
         "select NUMERO_SOLICIT from solicitacao_ensaio where NUMERO_SOLICIT = ? and Data between ? AND ?",
         {"ZT-SOL-LIVRE", today, today},
         {"ZT-SOL-LIVRE"}},
    };
    MYSQL* c = appConnection();
    // SCOPED_TRACE puts the case name on any failure. Each case compares the whole ordered list of
    // first-column values, so extra rows fail a case just as missing ones do.
    for (const RuleCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        std::vector<std::string> got;
        for (const Row& r : query(c, rc.sql, rc.params))
            got.push_back(r[0].value_or("<null>"));
        EXPECT_EQ(got, rc.expected);
    }
}

// The managed server is strict: a value that does not fit its column is an error, never a silent
// 0, zero date or cut text.
TEST_F(SchemaRules, StrictModeRefusesWhatDoesNotFit)
{
    MYSQL* c = appConnection();
    // A 400-character address that the test expects the server to refuse rather than store cut.
    const std::string longAddress(400, 'x');
    for (const std::string& statement :
         {std::string("INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = 'ZT-STRICT', VALOR_TOTAL = ''"),
          std::string(
              "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = 'ZT-STRICT', DATA_FECHAMENTO = ''"),
          std::string(
              "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = 'ZT-STRICT', ID_ENGENHEIRO = 'abc'"),
          "INSERT INTO cad_clientes SET RAZAO_SOCIAL = 'ZT-STRICT', ENDERECO = '" + longAddress + "'"}) {
        SCOPED_TRACE(statement.substr(0, 90));
        // Each statement is sent as plain text through mysql_query and must return an error.
        EXPECT_NE(mysql_query(c, statement.c_str()), 0);
    }
    // No statement in the loop may have left a row behind, whether partial or defaulted.
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM solicitacao_ensaio WHERE NUMERO_SOLICIT = 'ZT-STRICT'"), "0");
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_clientes WHERE RAZAO_SOCIAL = 'ZT-STRICT'"), "0");
}

struct DefaultCase
{
    const char* name;
    const char* insert; // INSERT ... SET with bound parameters
    std::vector<std::optional<std::string>> params;
    const char* table;
    const char* column;
    const char* expected; // "<now>" for a moment within the last minutes, "<today>" for the date
};

TEST_F(SchemaRules, ServerFillsTheDefaultsTheSystemReliesOn)
{
    const std::vector<DefaultCase> cases = {
        {"request FINANCEIRO",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-1"},
         "solicitacao_ensaio",
         "FINANCEIRO",
         "NÃO"},
        {"request PROPOSTA",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-2"},
         "solicitacao_ensaio",
         "PROPOSTA",
         "N"},
        {"request STATUS",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-3"},
         "solicitacao_ensaio",
         "STATUS",
         "A"},
        {"request EM_COLETA",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-4"},
         "solicitacao_ensaio",
         "EM_COLETA",
         "0"},
        {"request COLETOU",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-5"},
         "solicitacao_ensaio",
         "COLETOU",
         "0"},
        {"request DATA",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?",
         {"ZT-DEF-6"},
         "solicitacao_ensaio",
         "DATA",
         "<today>"},
        {"explicit NULL flags still get defaults",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?, FINANCEIRO = ?, EM_COLETA = ?",
         {"ZT-DEF-7", std::nullopt, std::nullopt},
         "solicitacao_ensaio",
         "CONCAT(FINANCEIRO, EM_COLETA)",
         "NÃO0"},
        {"copy's nulls for missing closing data",
         "INSERT INTO solicitacao_ensaio SET NUMERO_SOLICIT = ?, DATA_FECHAMENTO = ?, "
         "USUARIO_FECHAMENTO = ?, VALOR_TOTAL = ?, EM_COLETA = ?",
         {"ZT-DEF-8", std::nullopt, std::nullopt, std::nullopt, "0"},
         "solicitacao_ensaio",
         "COALESCE(DATA_FECHAMENTO, 'vazio')",
         "vazio"},
        {"proposal DATA",
         "INSERT INTO proposta_comercial SET N_PROPOSTA = ?",
         {"ZT-DEF-9"},
         "proposta_comercial",
         "DATA",
         "<today>"},
        {"proposal point ADD_PARAMETRO",
         "INSERT INTO proposta_ponto_coleta SET LOCAL_COLETA = ?",
         {"ZT-DEF-10"},
         "proposta_ponto_coleta",
         "ADD_PARAMETRO",
         "N"},
        {"request point ADD_PARAMETRO",
         "INSERT INTO solicitacao_ponto_coleta SET LOCAL_COLETA = ?",
         {"ZT-DEF-11"},
         "solicitacao_ponto_coleta",
         "ADD_PARAMETRO",
         "N"},
        {"patrimony EMUSO",
         "INSERT INTO cad_patrimonio SET OBJETO = ?",
         {"ZT-DEF-12"},
         "cad_patrimonio",
         "EMUSO",
         "0"},
        {"payable SITUACAO",
         "INSERT INTO finan_contas_pagar SET DESCRICAO = ?",
         {"ZT-DEF-13"},
         "finan_contas_pagar",
         "SITUACAO",
         "A"},
        {"receivable SITUACAO",
         "INSERT INTO finan_contas_receber SET DESCRICAO = ?",
         {"ZT-DEF-14"},
         "finan_contas_receber",
         "SITUACAO",
         "A"},
        {"transaction REALIZADA_EM",
         "INSERT INTO finan_transacoes SET DESCRICAO = ?, VALOR_TRANSACAO = ?",
         {"ZT-DEF-15", "10.55"},
         "finan_transacoes",
         "REALIZADA_EM",
         "<now>"},
        {"money keeps its decimals exactly",
         "INSERT INTO finan_transacoes SET DESCRICAO = ?, VALOR_TRANSACAO = ?",
         {"ZT-DEF-16", "1234567.89"},
         "finan_transacoes",
         "VALOR_TRANSACAO",
         "1234567.8900"},
    };
    MYSQL* c = appConnection();
    // today is taken from the server once and compared with date columns filled by a DEFAULT.
    const std::string today = scalar(c, "SELECT CURRENT_DATE");
    for (const DefaultCase& dc : cases) {
        SCOPED_TRACE(dc.name);
        // LAST_INSERT_ID belongs to this connection, so reading it right after the INSERT on the
        // same connection gives that row's CODIGO. The column expression is then read back by that
        // key.
        query(c, dc.insert, dc.params);
        const std::string id = scalar(c, "SELECT LAST_INSERT_ID()");
        const std::string value =
            scalar(c, std::string("SELECT ") + dc.column + " FROM " + dc.table + " WHERE CODIGO = ?", {id});
        // "<today>" compares with the server's date. "<now>" asks the server whether the column
        // lies within 600 seconds of NOW(), which avoids clock differences between the test and
        // the server.
        if (std::string(dc.expected) == "<today>") {
            EXPECT_EQ(value, today);
        } else if (std::string(dc.expected) == "<now>") {
            EXPECT_EQ(scalar(c,
                             std::string("SELECT ABS(TIMESTAMPDIFF(SECOND, ") + dc.column +
                                 ", NOW())) < 600 FROM " + dc.table + " WHERE CODIGO = ?",
                             {id}),
                      "1")
                << value;
        } else {
            EXPECT_EQ(value, dc.expected);
        }
    }
}

TEST(ManagedDatabase, EveryStatementTheClientSendsPrepares)
{
    // TERVALIS_STATEMENTS_FILE is set by the build. It holds one client statement per line, with
    // blank lines and lines starting with '#' skipped.
    std::ifstream in(TERVALIS_STATEMENTS_FILE);
    ASSERT_TRUE(in) << TERVALIS_STATEMENTS_FILE;
    MYSQL* c = appConnection();
    ASSERT_NE(c, nullptr);
    std::string line;
    int count = 0;
    std::vector<std::string> failures;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // Escapes are undone before the named parameters are rewritten, the same order in which
        // the pooler turns :Name into ? before binding.
        const std::string sql = toPositional(unescape(line));
        MYSQL_STMT* st = mysql_stmt_init(c);
        // Statements are only prepared, never executed, so the data is left unchanged. Failures
        // are gathered so that one report lists every statement that fails instead of stopping at
        // the first.
        if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0)
            failures.push_back(std::string(mysql_stmt_error(st)) + "\n  " + line);
        mysql_stmt_close(st);
        ++count;
    }
    // At least 170 statements must be read, so an empty or truncated file cannot pass with no
    // failures.
    EXPECT_GE(count, 170);
    std::string all;
    for (const std::string& f : failures)
        all += f + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " statements do not prepare:\n" << all;
}

TEST(SqlScript, SplitsAtDelimitersOutsideQuotesAndComments)
{
    struct Case
    {
        const char* script;
        std::vector<std::string> expected;
    };
    // The cases cover these rules. A semicolon inside '...', "..." or `...` does not split, and
    // neither does one after a doubled '' or a backslash-escaped quote. Comments stay attached to
    // the statement they precede, and a remnant holding only comments yields nothing. DELIMITER
    // lines change the terminator and are dropped. Empty statements such as ";;" are not returned.
    const std::vector<Case> cases = {
        {"SELECT 1; SELECT 2;", {"SELECT 1", "SELECT 2"}},
        {"INSERT INTO t SET a = 'x;y', b = \"p;q\"; SELECT `c;d`",
         {"INSERT INTO t SET a = 'x;y', b = \"p;q\"", "SELECT `c;d`"}},
        {"SELECT 'it''s; fine'; SELECT 'a\\'; b'", {"SELECT 'it''s; fine'", "SELECT 'a\\'; b'"}},
        {"-- comment; not a split\nSELECT 1; # another; one\n/* block; */",
         {"-- comment; not a split\nSELECT 1"}},
        {"DELIMITER //\nCREATE TRIGGER t BEFORE INSERT ON x FOR EACH ROW BEGIN SET NEW.a = 1; "
         "END//\nDELIMITER ;\nSELECT 3;",
         {"CREATE TRIGGER t BEFORE INSERT ON x FOR EACH ROW BEGIN SET NEW.a = 1; END", "SELECT 3"}},
        {"  ;; \n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(tervalis::server::splitSqlScript(c.script), c.expected);
    }
}

TEST(ManagedDatabase, FailedStartReportsTheLogTail)
{
    auto& env = *ManagedEnvironment::instance;
    // The broken server's files live under root, so TearDown removes them with everything else.
    const fs::path dir = env.root / "broken";
    fs::create_directories(dir);
    const fs::path cnf = dir / "bad.cnf";
    // An option unknown to the server makes it stop during startup. start must then throw, with a
    // message that includes the log tail naming that option.
    std::ofstream(cnf) << "[mysqld]\nno-such-option-for-tervalis = 1\n";
    ManagedDatabaseOptions o;
    o.dataDir = dir / "data";
    o.configFile = cnf;
    o.appPassword = "x";
    o.startTimeoutSeconds = 30;
    ManagedDatabase db(o);
    try {
        db.start();
        FAIL() << "start should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-option-for-tervalis"), std::string::npos) << e.what();
    }
    // After the failed start no child may be left behind, and childPid reads 0.
    EXPECT_FALSE(db.isRunning());
    EXPECT_EQ(db.childPid(), 0);
}

// Last: stop and start again on the same folder, then kill the child and see it come back.
TEST(ManagedDatabaseLifecycle, RestartKeepsDataAndSupervisorRevivesAKilledChild)
{
    auto& env = *ManagedEnvironment::instance;
    // The shared application connection is closed before the server stops.
    mysql_close(appConnection());
    env.db->stop();
    EXPECT_FALSE(env.db->isRunning());
    EXPECT_EQ(env.db->childPid(), 0);

    env.db->start();
    ASSERT_TRUE(env.db->isRunning());
    MYSQL* c = connectApp(env.db->socketPath());
    ASSERT_NE(c, nullptr);
    // Migrations and demo data were kept in the same data folder across stop and start. Nothing is
    // pending, the demo is not loaded again, and the single admin row is still there.
    EXPECT_EQ(tervalis::server::applyMigrations(c, kSource / "db" / "schema"), 0);
    EXPECT_FALSE(tervalis::server::loadDemoData(c, kSource / "db" / "demo", kAdminPassword));
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_usuario WHERE USUARIO = 'admin'"), "1");
    mysql_close(c);

    // The counter is sampled before the kill, so only a restart caused by this kill is counted.
    const int before = env.restarts.load();
    const int pid = env.db->childPid();
    ASSERT_GT(pid, 0);
    // SIGKILL gives the child no chance to shut down. The supervisor has to notice the death and
    // start a new child on its own.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Polls every 100 ms for up to 120 seconds. The test then requires exactly one restart, and a
    // report text containing "sinal 9", the number of SIGKILL.
    while (env.restarts.load() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(env.restarts.load(), before + 1) << "no restart reported";
    {
        std::lock_guard<std::mutex> lock(env.restartMutex);
        EXPECT_NE(env.lastRestart.find("sinal 9"), std::string::npos) << env.lastRestart;
    }
    EXPECT_TRUE(env.db->isRunning());
    // The revived server runs as a new process, yet the data written before the kill is still
    // readable through a fresh connection on the same socket path.
    EXPECT_NE(env.db->childPid(), pid);
    c = connectApp(env.db->socketPath());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM cad_usuario WHERE USUARIO = 'admin'"), "1");
    mysql_close(c);
}

} // namespace
