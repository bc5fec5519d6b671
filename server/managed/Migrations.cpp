// Schema migrations and demo data of the laboratory database.
#include "ManagedDatabase.h"
#include "SqlScript.h"

#include <mysql.h>
#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tervalis::server {

namespace {

namespace fs = std::filesystem;

// Named server-wide lock that applyMigrations and loadDemoData both take through SchemaLock, so
// poolers sharing one database do their schema work one at a time; a second pooler waits up to
// kLockTimeoutSeconds (120 s) before giving up.
constexpr const char* kLockName = "tervalis_schema";
constexpr int kLockTimeoutSeconds = 120;
// Value of the NOME column in demo_marker that the demo files insert; loadDemoData counts rows
// with this name before and after loading.
constexpr const char* kDemoMarker = "demo";
// Session variable that loadDemoData fills with the argon2id PHC string for the demo scripts to
// read, and sets back to NULL once loading ends or fails.
constexpr const char* kAdminVariable = "@tervalis_admin_senha";

std::string errorText(MYSQL* conn)
{
    // Gives the client's message followed by the error number in parentheses, e.g. "Table 'x'
    // doesn't exist (1146)".
    return std::string(mysql_error(conn)) + " (" + std::to_string(mysql_errno(conn)) + ")";
}

// Keeps error texts to one readable line: a 200-character statement becomes its first 160
// characters with CR, LF and tab turned into spaces, plus "...", 163 in all; statements of 160
// characters or fewer are returned whole.
std::string shortened(const std::string& sql)
{
    std::string s = sql.substr(0, 160);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return sql.size() > 160 ? s + "..." : s;
}

// Runs one statement and discards any result set.
void execute(MYSQL* conn, const std::string& sql)
{
    // The result set has to be read and freed even when nobody uses it, because the C API refuses
    // the next query on this connection while one is still pending.
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        throw std::runtime_error(errorText(conn) + " em: " + shortened(sql));
    // A null result is normal for statements without rows; it is an error only when
    // mysql_field_count says the statement should have produced columns.
    if (MYSQL_RES* res = mysql_store_result(conn))
        mysql_free_result(res);
    else if (mysql_field_count(conn) != 0)
        throw std::runtime_error(errorText(conn) + " em: " + shortened(sql));
}

// First column of the first row, or nothing when there is no row or it is NULL.
bool queryValue(MYSQL* conn, const std::string& sql, std::string& value)
{
    // Only for statements that return rows: a null result throws, and value is left untouched when
    // false is returned.
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        throw std::runtime_error(errorText(conn) + " em: " + shortened(sql));
    MYSQL_RES* res = mysql_store_result(conn);
    if (!res)
        throw std::runtime_error(errorText(conn) + " em: " + shortened(sql));
    bool found = false;
    if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0]) {
        unsigned long* lengths = mysql_fetch_lengths(res);
        // Copies by the reported length, so a value with embedded NUL bytes is kept whole.
        value.assign(row[0], lengths[0]);
        found = true;
    }
    mysql_free_result(res);
    return found;
}

// Runs a statement with text parameters bound through the prepared-statement API.
void executeBound(MYSQL* conn, const std::string& sql, const std::vector<std::string>& params)
{
    // Every parameter is sent as MYSQL_TYPE_STRING and converted by the server, so "7" lands in an
    // INT column as 7; values are never spliced into the SQL text.
    MYSQL_STMT* stmt = mysql_stmt_init(conn);
    if (!stmt)
        throw std::runtime_error(errorText(conn));
    // Closes the statement before throwing, so no path out of this function leaves it open.
    auto fail = [&]() {
        std::string msg = std::string(mysql_stmt_error(stmt)) + " em: " + shortened(sql);
        mysql_stmt_close(stmt);
        throw std::runtime_error(msg);
    };
    if (mysql_stmt_prepare(stmt, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        fail();
    std::vector<MYSQL_BIND> binds(params.size());
    // The binds point into this vector and into the callers' strings, so both must stay alive
    // until mysql_stmt_execute returns.
    std::vector<unsigned long> lengths(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        std::memset(&binds[i], 0, sizeof(MYSQL_BIND));
        lengths[i] = static_cast<unsigned long>(params[i].size());
        binds[i].buffer_type = MYSQL_TYPE_STRING;
        binds[i].buffer = const_cast<char*>(params[i].data());
        binds[i].buffer_length = lengths[i];
        binds[i].length = &lengths[i];
    }
    // Binding is skipped for a statement with no placeholders.
    if (!binds.empty() && mysql_stmt_bind_param(stmt, binds.data()) != 0)
        fail();
    if (mysql_stmt_execute(stmt) != 0)
        fail();
    mysql_stmt_close(stmt);
}

// Serialises schema work between poolers that share one database.
class SchemaLock final
{
public:
    // GET_LOCK gives 1 when the lock was taken, 0 on timeout and NULL on error; queryValue returns
    // false for NULL, so anything but "1" throws and no object exists to release a lock that was
    // never held.
    explicit SchemaLock(MYSQL* conn) : FConn(conn)
    {
        std::string got;
        if (!queryValue(conn,
                        "SELECT GET_LOCK('" + std::string(kLockName) + "', " +
                            std::to_string(kLockTimeoutSeconds) + ")",
                        got) ||
            got != "1")
            throw std::runtime_error("não foi possível obter o bloqueio do esquema do banco de dados");
    }
    // Errors are ignored so the destructor never throws during unwinding; the result is still
    // freed so the connection stays usable for the caller.
    ~SchemaLock()
    {
        static const std::string release = "SELECT RELEASE_LOCK('" + std::string(kLockName) + "')";
        if (mysql_real_query(FConn, release.data(), static_cast<unsigned long>(release.size())) == 0)
            if (MYSQL_RES* res = mysql_store_result(FConn))
                mysql_free_result(res);
    }
    SchemaLock(const SchemaLock&) = delete;
    SchemaLock& operator=(const SchemaLock&) = delete;

private:
    MYSQL* FConn;
};

std::string readFile(const fs::path& file)
{
    // Binary mode keeps the script's bytes exactly as stored.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("não foi possível ler " + file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ScriptFile
{
    int number;
    fs::path path;
};

// NNNN_name.sql files of a folder, in number order; two files with one number are refused.
std::vector<ScriptFile> numberedScripts(const fs::path& dir)
{
    if (!fs::is_directory(dir))
        throw std::runtime_error("pasta não encontrada: " + dir.string());
    // Exactly four digits, an underscore, a name of letters, digits, '_' or '-', then ".sql":
    // "0003_add_index.sql" gives 3, while "3_x.sql" or "0003_x.SQL" are silently skipped.
    static const std::regex pattern(R"(^(\d{4})_[A-Za-z0-9_\-]+\.sql$)");
    // The map keeps the scripts in numeric order; a second file with the same number, such as
    // "0003_a.sql" beside "0003_b.sql", fails emplace and throws.
    std::map<int, fs::path> byNumber;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::string name = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, pattern))
            continue;
        int number = std::stoi(m[1].str());
        if (!byNumber.emplace(number, entry.path()).second)
            throw std::runtime_error("dois arquivos com o número " + m[1].str() + " em " + dir.string());
    }
    std::vector<ScriptFile> out;
    for (auto& [number, path] : byNumber)
        out.push_back({number, path});
    return out;
}

// Lines a migration left in schema_avisos (the table exists from the migration that first reports).
std::vector<std::string> migrationNotices(MYSQL* conn, int number)
{
    std::vector<std::string> out;
    std::string exists;
    // COUNT(*) always returns one row, so exists is set; the check avoids querying a table the
    // migrations have not created yet.
    queryValue(conn,
               "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
               "AND TABLE_NAME = 'schema_avisos'",
               exists);
    if (exists == "0")
        return out;
    // Only notices tagged with this migration's number, in CODIGO order, so earlier migrations'
    // notices are not reported again.
    const std::string sql =
        "SELECT TEXTO FROM schema_avisos WHERE VERSAO = " + std::to_string(number) + " ORDER BY CODIGO";
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) != 0)
        throw std::runtime_error(errorText(conn) + " em: " + sql);
    if (MYSQL_RES* res = mysql_store_result(conn)) {
        while (MYSQL_ROW row = mysql_fetch_row(res))
            if (row[0])
                out.emplace_back(row[0], mysql_fetch_lengths(res)[0]);
        mysql_free_result(res);
    }
    return out;
}

void runScript(MYSQL* conn, const fs::path& file)
{
    // Statements run one by one; when one fails, the statements already run stay in effect and the
    // exception leaves the rest of the file unrun.
    for (const std::string& statement : splitSqlScript(readFile(file)))
        execute(conn, statement);
}

} // namespace

int applyMigrations(st_mysql* conn, const std::filesystem::path& schemaDir, std::vector<std::string>* notices)
{
    if (!conn)
        throw std::runtime_error("Migrações: sem conexão com o banco de dados");
    // Listed before the try block, so a missing folder or a duplicate number is reported without
    // the "Falha nas migrações" prefix.
    const std::vector<ScriptFile> scripts = numberedScripts(schemaDir);
    try {
        // Held for the whole run and released by its destructor on return or on any exception.
        SchemaLock lock(conn);
        execute(conn, "CREATE TABLE IF NOT EXISTS schema_version ("
                      "VERSAO INT NOT NULL PRIMARY KEY, "
                      "NOME VARCHAR(200) NOT NULL, "
                      "APLICADA_EM DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP"
                      ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin");
        // Read only after the lock is held, so migrations another pooler just applied are seen as
        // applied.
        std::set<int> applied;
        static const std::string listSql = "SELECT VERSAO FROM schema_version";
        if (mysql_real_query(conn, listSql.data(), static_cast<unsigned long>(listSql.size())) != 0)
            throw std::runtime_error(errorText(conn));
        if (MYSQL_RES* res = mysql_store_result(conn)) {
            while (MYSQL_ROW row = mysql_fetch_row(res))
                if (row[0])
                    applied.insert(std::stoi(row[0]));
            mysql_free_result(res);
        }
        int count = 0;
        // Ascending order, and gaps are filled: with {1, 2, 4} recorded and files 1 to 5 present,
        // 3 then 5 are run and 2 is returned.
        for (const ScriptFile& script : scripts) {
            if (applied.count(script.number))
                continue;
            try {
                runScript(conn, script.path);
                // Recorded only once the whole script has succeeded; a failed script leaves no
                // row, so the next run starts that file again.
                executeBound(conn, "INSERT INTO schema_version (VERSAO, NOME) VALUES (?, ?)",
                             {std::to_string(script.number), script.path.filename().string()});
                // Read after the version row is written; every notice is prefixed with the file
                // name.
                for (const std::string& line : migrationNotices(conn, script.number)) {
                    const std::string text = "migração " + script.path.filename().string() + ": " + line;
                    std::cerr << text << std::endl;
                    if (notices)
                        notices->push_back(text);
                }
            } catch (const std::exception& e) {
                // The "Falha na migração" prefix is how the outer catch recognises an error that
                // already names its file.
                throw std::runtime_error("Falha na migração " + script.path.filename().string() + ": " +
                                         e.what());
            }
            ++count;
        }
        return count;
    } catch (const std::runtime_error& e) {
        // Errors already naming a file pass through unchanged; those from the lock, the creation
        // of schema_version or the listing get the "Falha nas migrações: " prefix.
        if (std::string(e.what()).rfind("Falha na migração", 0) == 0)
            throw;
        throw std::runtime_error(std::string("Falha nas migrações: ") + e.what());
    }
}

std::vector<int> migrationNumbers(const std::filesystem::path& schemaDir)
{
    std::vector<int> out;
    for (const ScriptFile& script : numberedScripts(schemaDir))
        out.push_back(script.number);
    return out;
}

// Read-only and takes no lock; with {1, 2} recorded and files {1, 2, 3}, pending is {3}, and
// recorded numbers with no file still show in applied.
MigrationStatus migrationStatus(st_mysql* conn, const std::filesystem::path& schemaDir)
{
    if (!conn)
        throw std::runtime_error("Migrações: sem conexão com o banco de dados");
    MigrationStatus status;
    std::string exists;
    queryValue(conn,
               "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
               "AND TABLE_NAME = 'schema_version'",
               exists);
    if (exists != "0") {
        static const std::string listSql = "SELECT VERSAO FROM schema_version ORDER BY VERSAO";
        if (mysql_real_query(conn, listSql.data(), static_cast<unsigned long>(listSql.size())) != 0)
            throw std::runtime_error("Migrações: " + errorText(conn));
        if (MYSQL_RES* res = mysql_store_result(conn)) {
            while (MYSQL_ROW row = mysql_fetch_row(res))
                if (row[0])
                    status.applied.push_back(std::stoi(row[0]));
            mysql_free_result(res);
        }
    }
    const std::set<int> applied(status.applied.begin(), status.applied.end());
    for (int number : migrationNumbers(schemaDir))
        if (!applied.count(number))
            status.pending.push_back(number);
    return status;
}

bool loadDemoData(st_mysql* conn, const std::filesystem::path& demoDir, const std::string& adminPassword)
{
    if (!conn)
        throw std::runtime_error("Dados de demonstração: sem conexão com o banco de dados");
    // Checked before any file or database work, so an empty password never reaches the hash.
    if (adminPassword.empty())
        throw std::runtime_error("Dados de demonstração: a senha do administrador não pode ser vazia");
    const std::vector<ScriptFile> scripts = numberedScripts(demoDir);
    if (scripts.empty())
        throw std::runtime_error("Dados de demonstração: nenhum arquivo em " + demoDir.string());

    SchemaLock lock(conn);
    std::string count;
    try {
        // The query fails when demo_marker does not exist yet, which is reported as migrations
        // still to be applied.
        queryValue(conn, std::string("SELECT COUNT(*) FROM demo_marker WHERE NOME = '") + kDemoMarker + "'",
                   count);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Dados de demonstração: aplique as migrações antes: ") +
                                 e.what());
    }
    // Already loaded: returns false before the costly hash is computed.
    if (count != "0")
        return false;

    // sodium_init may be called repeatedly; a negative value means libsodium is unusable.
    if (sodium_init() < 0)
        throw std::runtime_error("Dados de demonstração: libsodium não inicializou");
    char hash[crypto_pwhash_STRBYTES];
    // Writes a NUL-terminated argon2id PHC string using libsodium's interactive limits; a nonzero
    // result means the memory for the hash could not be obtained.
    if (crypto_pwhash_str(hash, adminPassword.data(), adminPassword.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Dados de demonstração: memória insuficiente para calcular a senha");
    std::string phc(hash);
    // The stack copy is wiped once the hash has been moved into phc.
    sodium_memzero(hash, sizeof hash);

    // The demo files read the hash from a session variable set through a bound parameter.
    auto clearVariable = [&]() {
        // The result is ignored: this runs on the error path too, where a second failure must not
        // hide the first.
        const std::string sql = std::string("SET ") + kAdminVariable + " = NULL";
        mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size()));
    };
    try {
        // A session variable is not transactional, so it is set before START TRANSACTION and
        // survives a rollback, which is why both exit paths clear it.
        executeBound(conn, std::string("SET ") + kAdminVariable + " = ?", {phc});
        execute(conn, "START TRANSACTION");
        for (const ScriptFile& script : scripts) {
            try {
                runScript(conn, script.path);
            } catch (const std::exception& e) {
                throw std::runtime_error(script.path.filename().string() + ": " + e.what());
            }
        }
        // The marker is checked again after the scripts: files that ran without error but left no
        // marker count as a failure and are rolled back.
        queryValue(conn, std::string("SELECT COUNT(*) FROM demo_marker WHERE NOME = '") + kDemoMarker + "'",
                   count);
        if (count == "0")
            throw std::runtime_error("os arquivos não deixaram a marca de dados carregados");
        execute(conn, "COMMIT");
    } catch (const std::exception& e) {
        // Its return value is ignored so that the original error is the one reported.
        mysql_rollback(conn);
        clearVariable();
        throw std::runtime_error(std::string("Falha ao carregar os dados de demonstração: ") + e.what());
    }
    // Cleared after COMMIT so the hash does not stay in the session of a connection that is
    // reused.
    clearVariable();
    return true;
}

} // namespace tervalis::server
