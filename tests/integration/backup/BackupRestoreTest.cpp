// Backups of the managed database taken while the laboratory writes, restored with one command,
// compared table by table with the moment of the backup.
#include <gtest/gtest.h>
#include <httplib.h>
#include <mysql.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "fixtures/PoolerProcess.h"
#include "managed/Backup.h"

namespace fs = std::filesystem;
using namespace tervalis::testing;
using tervalis::server::BackupInfo;
using tervalis::server::listBackups;

namespace {

using Checksums = std::map<std::string, std::string>;

// The newest migration of the source tree, and the file name of one more after it.
int latestSchemaVersion()
{
    // Starts at 0, so an empty schema directory yields 0; each file name's first four characters
    // are read as its number, e.g. "0042_x.sql" gives 42, and the largest wins.
    int latest = 0;
    for (const auto& e : fs::directory_iterator(sourceDir() / "db" / "schema"))
        latest = std::max(latest, std::stoi(e.path().filename().string().substr(0, 4)));
    return latest;
}

// Because latestSchemaVersion reads the source tree and not a test's copy, writing this file into
// a copy leaves later calls at the old number, so the tests can compare against latest and latest
// + 1.
std::string nextMigrationName()
{
    char name[32];
    // "%04d" pads to four digits: with latest 41 the name is "0042_teste_backup.sql", which sorts
    // and parses like the real migrations; snprintf truncates rather than overruns the 32-byte
    // buffer.
    std::snprintf(name, sizeof name, "%04d_teste_backup.sql", latestSchemaVersion() + 1);
    return name;
}

// One client connection to the fixture's schema, opened in the constructor and closed in the
// destructor; every failed query throws runtime_error carrying the server's message followed by
// the SQL text.
struct Db
{
    MYSQL* conn = nullptr;
    explicit Db(const PoolerProcess& p)
    {
        conn = mysql_init(nullptr);
        // A null host with a socket path connects over the fixture's Unix socket; port 0 is then
        // unused.
        if (!mysql_real_connect(conn, nullptr, p.dbUser().c_str(), p.dbPassword().c_str(), p.schema().c_str(),
                                0, p.socketPath().c_str(), 0))
            throw std::runtime_error(std::string("conexão: ") + mysql_error(conn));
        // Raised so the per-table GROUP_CONCAT in the checksum queries is not cut at the server's
        // much smaller default, which would let two different table contents hash alike.
        exec("SET SESSION group_concat_max_len = 1073741824");
    }
    ~Db() { mysql_close(conn); }
    // For statements whose rows are not wanted: any result set is still stored and freed, because
    // an unread result would make the next query on this connection fail as out of sync.
    void exec(const std::string& sql)
    {
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(std::string(mysql_error(conn)) + " em: " + sql);
        if (MYSQL_RES* r = mysql_store_result(conn))
            mysql_free_result(r);
    }
    // Buffers the whole result as text; a NULL column becomes the two characters backslash-N so it
    // stays apart from an empty string, and a statement without a result set gives an empty
    // vector.
    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        if (mysql_real_query(conn, sql.data(), sql.size()) != 0)
            throw std::runtime_error(std::string(mysql_error(conn)) + " em: " + sql);
        std::vector<std::vector<std::string>> out;
        MYSQL_RES* r = mysql_store_result(conn);
        if (!r)
            return out;
        const unsigned n = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            out.emplace_back();
            for (unsigned i = 0; i < n; ++i)
                out.back().emplace_back(row[i] ? row[i] : "\\N");
        }
        mysql_free_result(r);
        return out;
    }
    // First column of the first row; at() throws out_of_range when the query returned no rows.
    std::string value(const std::string& sql) { return rows(sql).at(0).at(0); }
};

// Order-independent content checksum of each table, computed inside the caller's transaction
// (so a writer can take it between its last write and its commit). NULL and '' differ.
std::map<std::string, std::string> checksumSql(Db& db)
{
    std::map<std::string, std::string> out;
    // Per table of the current schema, builds a query that hex-encodes each column in column
    // order, turns NULL into '~' (which HEX never produces), joins one row's columns with commas,
    // sorts the row strings and hashes them; a row ('ab', NULL) becomes "6162,~", while ('', NULL)
    // becomes ",~".
    for (const auto& t :
         db.rows("SELECT TABLE_NAME, GROUP_CONCAT(CONCAT('COALESCE(HEX(`', COLUMN_NAME, '`), ''~'')') "
                 "ORDER BY ORDINAL_POSITION SEPARATOR ', ') FROM information_schema.COLUMNS "
                 "WHERE TABLE_SCHEMA = DATABASE() GROUP BY TABLE_NAME"))
        out[t[0]] = "SELECT COUNT(*), COALESCE(MD5(GROUP_CONCAT(r ORDER BY r SEPARATOR '|')), '-') FROM "
                    "(SELECT CONCAT_WS(',', " +
                    t[1] + ") AS r FROM `" + t[0] + "`) x";
    return out;
}

// Runs each table's query and keys "count:md5" by table name; an empty `only` means every table,
// and names in `only` that are not tables are simply absent from the result.
Checksums checksums(Db& db, const std::vector<std::string>& only = {})
{
    Checksums out;
    for (const auto& [table, sql] : checksumSql(db)) {
        if (!only.empty() && std::find(only.begin(), only.end(), table) == only.end())
            continue;
        // The aggregate query yields exactly one row even for an empty table, so at(0) holds.
        const auto r = db.rows(sql).at(0);
        out[table] = r[0] + ":" + r[1];
    }
    return out;
}

// Exit code of the restore tool and everything it printed; status stays -1 when the child did not
// exit normally.
struct ToolRun
{
    int status = -1;
    std::string output;
};

// tervalis-pooler --restore, as an operator types it.
ToolRun restore(const PoolerProcess& p, const fs::path& backup)
{
    // Truncated on each run, so only this run's output is read back.
    const fs::path out = p.dir() / "restore.out";
    // The child points its stdout and stderr at the file and replaces itself with the pooler
    // binary, given the backup path and this fixture's config.
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(out.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        const std::string exe = poolerExecutable().string(), b = backup.string(), c = p.configPath().string();
        execl(exe.c_str(), exe.c_str(), "--restore", b.c_str(), "--config", c.c_str(), nullptr);
        // Reached only when execl failed; _exit skips the atexit handlers and stdio buffers
        // inherited from the test process, and 127 marks the failed exec.
        _exit(127);
    }
    int status = 0;
    // Blocks until the tool finishes, so the output file is complete when it is read.
    waitpid(pid, &status, 0);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    // WEXITSTATUS is meaningful only after a normal exit; a child ended by a signal reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

// rfind(prefix, 0) == 0 is a prefix test: collects the entries named "data.anterior-…" in the
// pooler directory, where the tests expect none after a refused restore and one after a good one.
std::vector<fs::path> asideFolders(const PoolerProcess& p)
{
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(p.dir()))
        if (e.path().filename().string().rfind("data.anterior-", 0) == 0)
            out.push_back(e.path());
    return out;
}

httplib::Client client(const PoolerProcess& p)
{
    httplib::Client c(p.host(), p.port());
    // 120 s, since the backup request answers only once the dump is written while the writer keeps
    // the database busy.
    c.set_read_timeout(120, 0);
    return c;
}

// Settlement-like writer: each transaction pays an instalment into an account (instalment, movement,
// balance) and records the content of the tables it touched as they are at its commit.
class SettlementWriter
{
public:
    // An instalment also moves the dashboard's per-day sums, which its triggers keep.
    static inline const std::vector<std::string> kTables = {"finan_contas_receber", "finan_transacoes",
                                                            "cad_contas", "painel_receber_vencimento",
                                                            "painel_receber_pagamento"};

    // FDb is declared before FSql, so it is connected when checksumSql(FDb) runs; the thread
    // starts in the body, after every member, the mutex and map included, is constructed.
    explicit SettlementWriter(const PoolerProcess& p) : FDb(p), FSql(checksumSql(FDb))
    {
        FThread = std::thread([this] { loop(); });
    }
    ~SettlementWriter() { stop(); }
    // The loop reads FStop only between transactions, so a transaction already started still
    // commits; a second call skips the join but rethrows a stored error again.
    void stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        if (!FError.empty())
            throw std::runtime_error("escritor: " + FError);
    }
    // Atomic, so the test thread can poll it while the loop increments it.
    int commits() const { return FCommits; }
    // Content of the touched tables once the transaction that wrote movement `codigo` committed.
    Checksums at(const std::string& codigo)
    {
        // Guards FAfter against the loop's concurrent insert; at() throws out_of_range for a code
        // no committed transaction wrote.
        std::lock_guard lock(FMutex);
        return FAfter.at(codigo);
    }

private:
    // Transaction i pays 100 + i plus 25 cents (i = 3 gives 103.25) into account 1, records the
    // movement with the balance before and after, raises the balance, checksums the touched tables
    // and commits.
    void loop()
    {
        try {
            for (int i = 1; !FStop; ++i) {
                // The three writes and their checksums share one transaction, so a consistent
                // backup sees all of them or none.
                FDb.exec("START TRANSACTION");
                const std::string valor = std::to_string(100 + i) + ".25";
                FDb.exec(
                    "INSERT INTO finan_contas_receber SET DATA_LANCAMENTO = CURRENT_DATE, DATA_VENCIMENTO = "
                    "CURRENT_DATE, CLIENTE = 1, DESCRICAO = 'Parcela " +
                    std::to_string(i) + "', VALOR = " + valor + ", VALORTOTAL = " + valor +
                    ", SITUACAO = 'P', DATA_PAGAMENTO = CURRENT_DATE, ID_CONTA = 1");
                // FOR UPDATE locks the account row for the rest of the transaction, so the
                // SALDO_ANTERIOR written next matches the balance the UPDATE then raises.
                const std::string saldo =
                    FDb.value("SELECT SALDO_ATUAL FROM cad_contas WHERE CODIGO = 1 FOR UPDATE");
                FDb.exec(
                    "INSERT INTO finan_transacoes SET ID_CLIENTE = 1, TIPO = 'C', DESCRICAO = 'Recebimento', "
                    "ID_CONTA = 1, SALDO_ANTERIOR = " +
                    saldo + ", VALOR_TRANSACAO = " + valor + ", SALDO_ATUAL = " + saldo + " + " + valor);
                // Auto-increment id of the movement just inserted; it keys FAfter, and the test
                // finds the matching commit by reading MAX(CODIGO) back from the restored copy.
                const std::string codigo = FDb.value("SELECT LAST_INSERT_ID()");
                FDb.exec("UPDATE cad_contas SET SALDO_ATUAL = SALDO_ATUAL + " + valor + " WHERE CODIGO = 1");
                // Taken after the last write and before COMMIT, so the sums include this
                // transaction's own rows and what its triggers changed in the dashboard tables.
                Checksums after;
                for (const auto& t : kTables) {
                    const auto r = FDb.rows(FSql.at(t)).at(0);
                    after[t] = r[0] + ":" + r[1];
                }
                FDb.exec("COMMIT");
                {
                    std::lock_guard lock(FMutex);
                    // Stored only after COMMIT returned; a failing statement throws before here,
                    // so FAfter holds committed states only.
                    FAfter[codigo] = after;
                }
                // Incremented after the map insert, so once commits() reports n, each of those n
                // transactions can be looked up.
                ++FCommits;
            }
        } catch (const std::exception& e) {
            // Ends the loop; stop() rethrows this message in the test's thread.
            FError = e.what();
        }
    }

    Db FDb;
    std::map<std::string, std::string> FSql;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::atomic<int> FCommits{0};
    std::mutex FMutex;
    std::map<std::string, Checksums> FAfter;
    std::string FError;
};

TEST(BackupRestore, BackupDuringWritesRestoresThatMomentAndRefusesBadRestores)
{
    PoolerOptions o;
    o.auth = FixtureAuth::Basic;
    o.demoData = true;
    PoolerProcess p(o);
    Checksums before;
    {
        Db db(p);
        before = checksums(db);
    }
    // Counts tables with a checksum, showing the demo schema loaded before anything is compared.
    ASSERT_GT(before.size(), 30u);

    auto http = client(p);
    // The backup endpoint is the pooler's: no credentials, no backup.
    auto refused = http.Post("/v1/admin/backup", "{}", "application/json");
    ASSERT_TRUE(refused);
    // Without credentials the request is refused with 401 and, as the next check shows, no backup
    // file appears.
    EXPECT_EQ(refused->status, 401);
    EXPECT_TRUE(listBackups(p.dir() / "backups").empty());

    // The writer starts before the backup and five commits are awaited, so the backup runs against
    // a database already being written.
    std::unique_ptr<SettlementWriter> writer = std::make_unique<SettlementWriter>(p);
    while (writer->commits() < 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    http.set_basic_auth(p.user(), p.password());
    const int commitsBefore = writer->commits();
    auto taken = http.Post("/v1/admin/backup", R"({"pooler": "tervalis"})", "application/json");
    // Commits made while the request ran; it may be 0 and is printed only for information.
    const int commitsDuring = writer->commits() - commitsBefore;
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->status, 200) << taken->body;
    // Five more commits after the backup move the live data past the backup's moment, so the
    // restore has something to undo.
    while (writer->commits() < commitsBefore + commitsDuring + 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Joins the writer and rethrows any error it hit, failing the test here.
    writer->stop();
    std::cout << "[ info ] " << commitsDuring << " settlements committed while the backup ran\n";

    const auto backups = listBackups(p.dir() / "backups");
    ASSERT_EQ(backups.size(), 1u);
    const BackupInfo& b = backups.front();
    EXPECT_EQ(b.manifest.reason, "manual");
    EXPECT_EQ(b.manifest.schemaVersion, latestSchemaVersion());
    // Masked to the permission bits, the dump must be exactly owner read and write (0600).
    EXPECT_EQ(fs::status(b.dumpFile).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(tervalis::server::sha256Hex(b.dumpFile), b.manifest.sha256);
    EXPECT_EQ(b.manifest.rows.size(), before.size());
    // Values in `before` read "count:md5"; stoull stops at the colon, so "12:…" gives 12, compared
    // with the manifest's row count.
    EXPECT_EQ(b.manifest.rows.at("cad_usuarios_permissoes"),
              std::stoull(before.at("cad_usuarios_permissoes")));

    auto status = http.Get("/v1/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->body.find("\"ok\":true"), std::string::npos) << status->body;
    // The status body must name the dump file just taken.
    EXPECT_NE(status->body.find(b.dumpFile.filename().string()), std::string::npos) << status->body;

    // The laboratory goes on: changes and deletions after the backup.
    {
        // Changes after the backup, including tables the writer never touches, which the restore
        // must bring back to their state in `before`.
        Db db(p);
        db.exec("UPDATE cad_clientes SET RAZAO_SOCIAL = 'Alterado depois da cópia'");
        db.exec("DELETE FROM proposta_parametro");
        db.exec("DELETE FROM cad_usuarios_permissoes WHERE CODIGO > 3");
        db.exec("UPDATE cad_contas SET SALDO_ATUAL = 0");
    }

    // A running database is never overwritten.
    const ToolRun overRunning = restore(p, b.dumpFile);
    EXPECT_EQ(overRunning.status, 1) << overRunning.output;
    EXPECT_NE(overRunning.output.find("em execução"), std::string::npos) << overRunning.output;

    // Stopped so the remaining restores run against a database that is not in use.
    p.stop();
    // One byte changed in a copy of the backup: refused before anything is touched.
    const fs::path bad = p.dir() / "corrompida";
    fs::create_directories(bad);
    // The dump, its manifest and its .sha256 file are copied together, so only the flipped byte
    // differs from the real backup.
    for (const fs::path& f : {b.dumpFile, b.manifestFile, fs::path(b.dumpFile.string() + ".sha256")})
        fs::copy_file(f, bad / f.filename());
    {
        // Flips the lowest bit of the byte in the middle of the copy (a 1000-byte dump changes
        // offset 500); the stream closes at the block's end, so the change is on disk before the
        // restore.
        std::fstream f(bad / b.dumpFile.filename(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(b.manifest.bytes / 2));
        const char c = static_cast<char>(f.get());
        f.seekp(static_cast<std::streamoff>(b.manifest.bytes / 2));
        f.put(static_cast<char>(c ^ 0x01));
    }
    const ToolRun corrupted = restore(p, bad / b.dumpFile.filename());
    EXPECT_EQ(corrupted.status, 1) << corrupted.output;
    EXPECT_NE(corrupted.output.find("corrompida"), std::string::npos) << corrupted.output;
    // Nothing was moved aside, so the refused restore left the data directory where it was.
    EXPECT_TRUE(asideFolders(p).empty());

    // Here the manifest path is passed where the other restores pass the dump file; both name the
    // same backup.
    const ToolRun good = restore(p, b.manifestFile);
    ASSERT_EQ(good.status, 0) << good.output;
    ASSERT_EQ(asideFolders(p).size(), 1u) << good.output;
    // The moved-aside folder holds the old data directory, its marker file included.
    EXPECT_TRUE(fs::exists(asideFolders(p).front() / "tervalis-initialized"));

    p.restart();
    Db db(p);
    const Checksums restored = checksums(db);
    // The moment of the backup: the writer's last movement in the copy tells which commit it saw.
    const std::string last = db.value("SELECT COALESCE(MAX(CODIGO), 0) FROM finan_transacoes");
    Checksums expected = before;
    // "0" means no movement is in the copy and `before` stands; otherwise the writer's sums at
    // that commit replace its tables' entries, and every other table must match `before`, which
    // also shows the post-backup edits were undone.
    if (last != "0")
        for (const auto& [table, sum] : writer->at(last))
            expected[table] = sum;
    EXPECT_EQ(restored, expected);
    EXPECT_EQ(b.manifest.rows.at("finan_transacoes"),
              std::stoull(db.value("SELECT COUNT(*) FROM finan_transacoes")));
    // Five commits preceded the backup request, so the copy must hold a movement code of at least
    // 5.
    EXPECT_GE(std::stoi(last), 5);
}

// Copies db/schema so a test can add a migration of its own.
fs::path schemaCopy(const fs::path& dir)
{
    // create_directories accepts an existing directory; copy_file throws if a target file is
    // already there.
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(sourceDir() / "db" / "schema"))
        fs::copy_file(e.path(), dir / e.path().filename());
    return dir;
}

TEST(BackupRestore, PendingMigrationIsPrecededByABackupAndAnOlderBackupIsMigratedOnRestore)
{
    char tmpl[] = "/tmp/tvb-XXXXXX";
    // mkdtemp rewrites the X characters in place, so tmpl then holds the created directory's path.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path schema = schemaCopy(fs::path(tmpl) / "schema");
    PoolerOptions o;
    o.demoData = true;
    o.schemaDir = schema;
    PoolerProcess p(o);
    EXPECT_TRUE(listBackups(p.dir() / "backups").empty()) << "nothing pending: no backup at start";

    // The temporary ofstream flushes and closes at the end of the statement, so the migration file
    // is complete before the restart.
    std::ofstream(schema / nextMigrationName())
        << "ALTER TABLE cad_clientes ADD COLUMN TESTE_BACKUP INT NULL;\n";
    // The restart finds the new migration pending, so a pre-migration backup is expected before it
    // is applied.
    p.restart();
    const auto backups = listBackups(p.dir() / "backups");
    ASSERT_EQ(backups.size(), 1u) << p.logTail();
    EXPECT_EQ(backups.front().manifest.reason, "pre-migration");
    // The backup is labelled with the schema before the migration, while schema_version then
    // reaches latest + 1.
    EXPECT_EQ(backups.front().manifest.schemaVersion, latestSchemaVersion());
    {
        Db db(p);
        EXPECT_EQ(db.value("SELECT MAX(VERSAO) FROM schema_version"),
                  std::to_string(latestSchemaVersion() + 1));
    }

    p.stop();
    // Restoring the pre-migration dump leaves the database one migration behind, so the tool
    // applies exactly the one new migration and reports it.
    const ToolRun r = restore(p, backups.front().dumpFile);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 migrações novas aplicadas"), std::string::npos) << r.output;
    p.restart();
    Db db(p);
    EXPECT_EQ(db.value("SELECT MAX(VERSAO) FROM schema_version"), std::to_string(latestSchemaVersion() + 1));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                       "TABLE_NAME = 'cad_clientes' AND COLUMN_NAME = 'TESTE_BACKUP'"),
              "1");
    std::error_code ec;
    // The error_code overload keeps a failing cleanup from throwing.
    fs::remove_all(tmpl, ec);
}

TEST(BackupRestore, FailedBackupIsReportedAndNoMigrationRunsWithoutOne)
{
    char tmpl[] = "/tmp/tvb-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    // A regular file where the backup directory's parent has to be, so creating "copias" under it
    // fails.
    std::ofstream(fs::path(tmpl) / "arquivo") << "não é uma pasta";
    PoolerOptions o;
    o.poolerSettings = "backup_dir = " + (fs::path(tmpl) / "arquivo" / "copias").string();
    PoolerProcess p(o);
    auto http = client(p);
    // The pooler starts and reports ok; the unusable backup directory shows only once a backup is
    // attempted.
    auto ok = http.Get("/v1/status");
    ASSERT_TRUE(ok);
    EXPECT_NE(ok->body.find("\"ok\":true"), std::string::npos) << ok->body;

    auto failed = http.Post("/v1/admin/backup", "{}", "application/json");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_NE(failed->body.find("Cópia de segurança falhou"), std::string::npos) << failed->body;
    auto status = http.Get("/v1/status");
    ASSERT_TRUE(status);
    // After the failed backup the status turns ok false and failing true, and the log records the
    // failure.
    EXPECT_NE(status->body.find("\"ok\":false"), std::string::npos) << status->body;
    EXPECT_NE(status->body.find("\"failing\":true"), std::string::npos) << status->body;
    EXPECT_NE(p.logTail().find("FALHA na cópia de segurança"), std::string::npos) << p.logTail();

    // Without its backup a pending migration is not applied: the pooler does not start.
    const fs::path schema = schemaCopy(fs::path(tmpl) / "schema");
    std::ofstream(schema / nextMigrationName())
        << "ALTER TABLE cad_clientes ADD COLUMN TESTE_BACKUP INT NULL;\n";
    // Copies o, keeping the same unusable backup_dir, and adds demo data and a schema with one
    // pending migration.
    PoolerOptions m = o;
    m.demoData = true;
    m.schemaDir = schema;
    // Constructing the pooler is expected to throw runtime_error; its message must say pending
    // migrations were not applied and must not report migrations as applied.
    try {
        PoolerProcess refused(m);
        ADD_FAILURE() << "the pooler migrated without a backup";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("migrações pendentes não aplicadas"), std::string::npos)
            << e.what();
        EXPECT_EQ(std::string(e.what()).find("migrações aplicadas"), std::string::npos) << e.what();
    }
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}

} // namespace
