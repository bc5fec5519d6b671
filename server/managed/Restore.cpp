/*
 * Restores a compressed backup into a MariaDB data folder without touching the current folder
 * until the copy has been proven. restoreBackup refuses while a server runs on that folder, checks
 * the backup's SHA-256 and that every migration it records is known, then starts a throwaway
 * ManagedDatabase in a sibling staging folder and streams the decompressed dump into the mariadb
 * client through GzipReader, counting rows on the way. Row counts from the dump and from the
 * loaded tables must both match the manifest, after which newer migrations are applied and the
 * staging server is stopped. Only then is the old folder renamed aside and the staging folder
 * renamed into its place.
 */
#include "Restore.h"

#include <mysql.h>
#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>

#include "Backup.h"
#include "ClientTool.h"
#include "ConnectionHandle.h"
#include "ManagedDatabase.h"

namespace tervalis::server {

namespace {

namespace fs = std::filesystem;

// Local time as year, month and day, a hyphen, then hour, minute and second: 15 characters that
// name both the staging folder and the folder set aside.
std::string localStamp()
{
    const std::time_t tt = std::time(nullptr);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// 24 random bytes from libsodium written as 48 lowercase hex characters, high nibble first.
std::string randomPassword()
{
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

// Reads the compressed dump for the client's standard input.
class GzipReader final
{
public:
    // A 256 KiB zlib buffer, the same size next() asks for at a time.
    explicit GzipReader(const fs::path& file)
    {
        FFile = gzopen(file.c_str(), "rb");
        if (!FFile)
            throw std::runtime_error("não foi possível abrir " + file.string());
        gzbuffer(FFile, 256 * 1024);
    }
    ~GzipReader() { gzclose(FFile); }
    // Returns false with an empty chunk at end of file; a gzread error throws with zlib's message
    // rather than passing a truncated dump to the client.
    bool next(std::string& chunk)
    {
        chunk.resize(256 * 1024);
        const int n = gzread(FFile, chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) {
            int code = 0;
            throw std::runtime_error(std::string("arquivo comprimido inválido: ") + gzerror(FFile, &code));
        }
        chunk.resize(static_cast<std::size_t>(n));
        return n > 0;
    }

private:
    gzFile FFile = nullptr;
};

std::uint64_t countRows(MYSQL* conn, const std::string& table)
{
    // The name is placed inside backquotes in the SQL, so only 1 to 64 letters, digits, '_' or '$'
    // are accepted: "pedidos" passes, "a`b" throws.
    static const std::regex identifier("[A-Za-z0-9_$]{1,64}");
    if (!std::regex_match(table, identifier))
        throw std::runtime_error("nome de tabela inválido no manifesto: " + table);
    const std::string sql = "SELECT COUNT(*) FROM `" + table + "`";
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        throw std::runtime_error("tabela " + table + ": " + mysql_error(conn));
    MYSQL_RES* res = mysql_store_result(conn);
    if (!res)
        throw std::runtime_error("tabela " + table + ": " + mysql_error(conn));
    MYSQL_ROW row = mysql_fetch_row(res);
    // An empty or NULL row counts as 0.
    const std::uint64_t n = row && row[0] ? std::stoull(row[0]) : 0;
    mysql_free_result(res);
    return n;
}

MYSQL* connectRoot(const std::string& socket, const std::string& schema)
{
    MYSQL* conn = newConnectionHandle();
    if (!conn)
        throw std::runtime_error("mysql_init falhou");
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // Logs in as the current OS user with no password over the staging server's socket, relying on
    // the server accepting that account there; the handle is closed before throwing so it is not
    // leaked.
    if (!mysql_real_connect(conn, nullptr, currentOsUser().c_str(), nullptr, schema.c_str(), 0,
                            socket.c_str(), 0)) {
        std::string error = mysql_error(conn);
        mysql_close(conn);
        throw std::runtime_error("sem conexão com o banco restaurado: " + error);
    }
    return conn;
}

} // namespace

int runningServerPid(const fs::path& dataDir)
{
    std::ifstream pidIn(dataDir / "mariadbd.pid");
    long pid = 0;
    // kill with signal 0 only tests that the process exists; a missing or unreadable pid file, or
    // a non-positive pid, means no running server.
    if (!(pidIn >> pid) || pid <= 0 || kill(static_cast<pid_t>(pid), 0) != 0)
        return 0;
    std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline");
    std::string cmdline((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
    // A stale pid file can name a pid now reused by another program, so the process is counted
    // only when its command line mentions mysqld or mariadbd.
    return cmdline.find("mysqld") != std::string::npos || cmdline.find("mariadbd") != std::string::npos
               ? static_cast<int>(pid)
               : 0;
}

RestoreResult restoreBackup(const RestoreOptions& o)
{
    auto log = [&o](const std::string& s) {
        if (o.log)
            o.log(s);
    };
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não inicializou");
    // Made absolute and normalised so parent_path() and filename() below name real siblings; a
    // path such as "data/" normalises without a trailing separator.
    const fs::path dataDir = fs::absolute(o.dataDir).lexically_normal();
    if (dataDir.empty() || !dataDir.has_filename())
        throw std::runtime_error("Restauração recusada: pasta de dados inválida: " + o.dataDir.string());

    auto refuseIfRunning = [&dataDir]() {
        if (const int pid = runningServerPid(dataDir))
            throw std::runtime_error("Restauração recusada: o banco de dados de " + dataDir.string() +
                                     " está em execução (mariadbd pid " + std::to_string(pid) +
                                     "); pare o tervalis-pooler antes de restaurar");
    };
    refuseIfRunning();

    BackupInfo backup;
    try {
        backup = openBackup(o.backup);
        verifyBackupChecksum(backup);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Restauração recusada: ") + e.what());
    }
    log("cópia " + backup.dumpFile.string() + " de " + backup.manifest.createdAt + ": SHA-256 conferido");

    if (!o.schemaDir.empty()) {
        const std::vector<int> known = migrationNumbers(o.schemaDir);
        const std::set<int> knownSet(known.begin(), known.end());
        // A manifest migration missing from schemaDir means the backup was made by a newer program
        // whose schema this one cannot migrate.
        for (int m : backup.manifest.migrations)
            if (!knownSet.count(m))
                throw std::runtime_error(
                    "Restauração recusada: a cópia vem de uma versão mais nova do programa "
                    "(migração " +
                    std::to_string(m) + " desconhecida)");
    }

    const std::string stamp = localStamp();
    // The staging folder sits beside the data folder, so the later renames stay within one parent
    // directory.
    const fs::path staging = dataDir.parent_path() / (dataDir.filename().string() + ".restaurando-" + stamp);
    if (fs::exists(staging))
        throw std::runtime_error("Restauração recusada: " + staging.string() + " já existe");

    RestoreResult result;
    try {
        ManagedDatabaseOptions mo;
        mo.dataDir = staging;
        mo.configFile = o.mariadbConfig;
        mo.schema = o.schema;
        mo.appUser = o.appUser;
        mo.appPassword = randomPassword(); // the pooler sets its own at its next start
        mo.binDir = o.binDir;
        mo.bufferPoolMb = o.bufferPoolMb;
        ManagedDatabase db(mo);
        log("preparando um banco novo em " + staging.string());
        db.start();

        DumpRowCounter inFile;
        {
            ClientAccount root;
            root.socket = db.socketPath();
            ClientTool client({"mariadb", "mysql"}, o.binDir, root);
            GzipReader reader(backup.dumpFile);
            log("carregando a cópia...");
            // Each callback fills chunk with the next piece of the dump and passes it through the
            // counter before the client reads it; returning false ends the client's input.
            client.run({"--database=" + o.schema, "--binary-mode", "--batch", "--max-allowed-packet=64M"}, {},
                       [&](std::string& chunk) {
                           if (!reader.next(chunk))
                               return false;
                           inFile.feed(chunk);
                           return true;
                       });
            inFile.finish();
        }
        // Rows counted in the dump itself must match the manifest before any table is inspected.
        if (inFile.counts() != backup.manifest.rows)
            throw std::runtime_error("as linhas do arquivo não conferem com o manifesto");

        MYSQL* conn = connectRoot(db.socketPath(), o.schema);
        try {
            std::string mismatches;
            // Every table of the manifest is counted and every difference is collected, so one
            // error lists all of them, e.g. " pedidos (10 de 12)".
            for (const auto& [table, expected] : backup.manifest.rows) {
                const std::uint64_t actual = countRows(conn, table);
                result.rows[table] = actual;
                if (actual != expected)
                    mismatches +=
                        " " + table + " (" + std::to_string(actual) + " de " + std::to_string(expected) + ")";
            }
            if (!mismatches.empty())
                throw std::runtime_error("contagem de linhas diferente do manifesto:" + mismatches);
            log("contagem de linhas conferida em " + std::to_string(result.rows.size()) + " tabelas");
            // Migrations run only after the counts match, so the counts compare the data exactly
            // as it was backed up.
            if (!o.schemaDir.empty()) {
                result.migrationsApplied = applyMigrations(conn, o.schemaDir);
                if (result.migrationsApplied > 0)
                    log(std::to_string(result.migrationsApplied) + " migrações novas aplicadas");
            }
        } catch (...) {
            mysql_close(conn);
            throw;
        }
        mysql_close(conn);
        db.stop();
    } catch (const std::exception& e) {
        std::error_code ec;
        // Errors are ignored here so the reported failure is the restore's, and the real data
        // folder has not been touched.
        fs::remove_all(staging, ec);
        throw std::runtime_error(std::string("Restauração falhou: ") + e.what() +
                                 "; a pasta de dados não foi alterada");
    }

    // A pooler started meanwhile keeps its database; the restored one stays beside it.
    refuseIfRunning();
    if (fs::exists(dataDir)) {
        result.previousDataDir = dataDir.parent_path() / (dataDir.filename().string() + ".anterior-" + stamp);
        std::error_code ec;
        // The old folder is renamed aside rather than deleted, and its path is returned in
        // result.previousDataDir.
        fs::rename(dataDir, result.previousDataDir, ec);
        if (ec)
            throw std::runtime_error(
                "Restauração falhou: não foi possível pôr de lado " + dataDir.string() + ": " + ec.message() +
                "; a pasta de dados não foi alterada e o banco restaurado ficou em " + staging.string());
    }
    try {
        fs::rename(staging, dataDir);
    } catch (const std::exception& e) {
        std::error_code ec;
        // Puts the old folder back when it had been set aside, leaving the data folder as it was
        // and the restored copy in staging.
        if (!result.previousDataDir.empty())
            fs::rename(result.previousDataDir, dataDir, ec);
        throw std::runtime_error(std::string("Restauração falhou ao trocar as pastas: ") + e.what() +
                                 "; o banco restaurado ficou em " + staging.string());
    }
    return result;
}

} // namespace tervalis::server
