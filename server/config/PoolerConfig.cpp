/*
 * Turns the text of an INI-style configuration into a PoolerConfig. load reads the file and hands
 * its text, plus the file's absolute directory, to parse. parse first splits the lines into an
 * ordered list of sections, then walks that list. For each section a Reader turns raw strings into
 * checked values: numbers within ranges, relative paths resolved against the base directory, and
 * secrets taken from files or environment variables. Rules that span sections are checked last,
 * and workerThreads derives a thread count from the finished result.
 */
#include "config/PoolerConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace tervalis::server {

namespace {

using Section = std::map<std::string, std::string>;

std::string trim(std::string s)
{
    // Taking unsigned char keeps std::isspace defined for bytes above 127, such as UTF-8 text
    // inside values.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // The reverse search finds the last non-space character, and base() turns it into the forward
    // position just past it. On an all-space string both erases leave it empty.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string lower(std::string s)
{
    // Only keys, modes and flag words pass through here; values keep their case.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Reads the whole file in binary mode, so bytes come back untranslated.
std::string readFileSecret(const std::filesystem::path& file, const std::string& what)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ConfigError("não foi possível ler " + what + " do arquivo " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    // Only trailing CR and LF are stripped, so a secret file ending in "\n" or "\r\n" yields the
    // bare secret. Spaces and other bytes, at either end, are kept as part of it.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// "host:port, host:port, ...": the nodes of a cluster, each at most once.
std::vector<DbNodeAddress> nodeList(const std::string& section, const std::string& text)
{
    // Empty items are skipped, so a trailing comma or ",," is accepted. A duplicate pair is
    // compared with DbNodeAddress equality and refused.
    std::vector<DbNodeAddress> nodes;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        item = trim(item);
        if (item.empty())
            continue;
        DbNodeAddress n;
        // The split is at the last colon: "db1:3307" gives host "db1" and port 3307. An item with
        // no colon is all host and keeps the default port of DbNodeAddress.
        const auto colon = item.rfind(':');
        n.host = trim(item.substr(0, colon));
        if (colon != std::string::npos) {
            const std::string port = trim(item.substr(colon + 1));
            std::size_t used = 0;
            long long value = -1;
            try {
                value = std::stoll(port, &used);
            } catch (...) {
            }
            // A failed stoll leaves value at -1, so "db1:" and "db1:x" fall into the same error.
            // "db1:33x" also fails, because used (2) differs from the length (3).
            if (used != port.size() || value < 1 || value > 65535)
                throw ConfigError("[" + section + "] nodes: porta inválida em \"" + item + "\"");
            n.port = static_cast<unsigned>(value);
        }
        if (n.host.empty())
            throw ConfigError("[" + section + "] nodes: falta o endereço em \"" + item + "\"");
        if (std::find(nodes.begin(), nodes.end(), n) != nodes.end())
            throw ConfigError("[" + section + "] nodes: \"" + item + "\" aparece duas vezes");
        nodes.push_back(std::move(n));
    }
    return nodes;
}

// Wraps one section together with its name, used in error messages, and the base directory, used
// for relative paths.
class Reader
{
public:
    Reader(const Section& s, std::string name, std::filesystem::path base)
        : FSection(s), FName(std::move(name)), FBase(std::move(base))
    {
    }

    // An empty value counts as absent, so "key =" behaves like a missing key and the caller's
    // default applies.
    std::optional<std::string> get(const std::string& key) const
    {
        auto it = FSection.find(key);
        if (it == FSection.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    }
    std::string text(const std::string& key, const std::string& def = {}) const
    {
        return get(key).value_or(def);
    }
    // A relative path is joined to the base directory. When called through load, that is the
    // configuration file's folder, not the working directory.
    std::filesystem::path path(const std::string& key) const
    {
        auto v = get(key);
        if (!v)
            return {};
        std::filesystem::path p(*v);
        return p.is_absolute() ? p : FBase / p;
    }
    // The whole string must be consumed. Trailing text, values out of [min, max] and overflow
    // inside stoll all end up as one ConfigError naming the section and key. For example, "port =
    // 70000" against a maximum of 65535 is refused.
    long long number(const std::string& key, long long def, long long min, long long max) const
    {
        auto v = get(key);
        if (!v)
            return def;
        try {
            std::size_t used = 0;
            long long n = std::stoll(*v, &used);
            if (used != v->size() || n < min || n > max)
                throw std::out_of_range("range");
            return n;
        } catch (...) {
            throw ConfigError("[" + FName + "] " + key + ": número inválido \"" + *v + "\"");
        }
    }
    bool flag(const std::string& key, bool def) const
    {
        auto v = get(key);
        if (!v)
            return def;
        const std::string l = lower(*v);
        // Matching is case-insensitive, so "Yes" and "ON" both count as true. Any word outside
        // these two lists is an error rather than the default.
        if (l == "1" || l == "true" || l == "yes" || l == "on")
            return true;
        if (l == "0" || l == "false" || l == "no" || l == "off")
            return false;
        throw ConfigError("[" + FName + "] " + key + ": valor lógico inválido \"" + *v + "\"");
    }
    // A secret comes from "<key>_file" or "<key>_env"; a clear-text "<key>" is refused.
    std::string secret(const std::string& key, bool required) const
    {
        // The clear-text key is checked first, so it is refused even when a _file or _env form is
        // also present.
        if (get(key))
            throw ConfigError("[" + FName + "] " + key + " não pode ficar no arquivo em claro; use " + key +
                              "_file ou " + key + "_env");
        // When both forms are given, _file wins over _env.
        if (auto f = get(key + "_file"))
            return readFileSecret(path(key + "_file"), key);
        if (auto e = get(key + "_env")) {
            const char* v = std::getenv(e->c_str());
            if (!v)
                throw ConfigError("[" + FName + "] variável de ambiente " + *e + " (" + key +
                                  ") não definida");
            // A variable that is set but empty is returned as an empty secret. Callers with length
            // limits catch that case.
            return v;
        }
        if (required)
            throw ConfigError("[" + FName + "] falta " + key + "_file ou " + key + "_env");
        return {};
    }

private:
    const Section& FSection;
    std::string FName;
    std::filesystem::path FBase;
};

// "HH:MM" (local time) or "off".
std::optional<int> dailyTime(const std::string& section, const std::string& value)
{
    // Returns minutes since midnight: "02:00" gives 120 and "23:59" gives 1439. "2:00" fails the
    // five-character form, and "24:00" fails the range check.
    if (lower(value) == "off" || lower(value) == "none")
        return std::nullopt;
    if (value.size() == 5 && value[2] == ':' && std::isdigit(static_cast<unsigned char>(value[0])) &&
        std::isdigit(static_cast<unsigned char>(value[1])) &&
        std::isdigit(static_cast<unsigned char>(value[3])) &&
        std::isdigit(static_cast<unsigned char>(value[4]))) {
        const int h = std::stoi(value.substr(0, 2)), m = std::stoi(value.substr(3, 2));
        if (h < 24 && m < 60)
            return h * 60 + m;
    }
    throw ConfigError("[" + section + "] backup_time: hora inválida \"" + value + "\" (use HH:MM ou off)");
}

} // namespace

PoolerConfig PoolerConfig::load(const std::filesystem::path& file)
{
    // The file is read in text mode. The absolute parent directory becomes the base for every
    // relative path in the file.
    std::ifstream in(file);
    if (!in)
        throw ConfigError("não foi possível abrir " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), std::filesystem::absolute(file).parent_path());
}

PoolerConfig PoolerConfig::parse(const std::string& text, const std::filesystem::path& baseDir)
{
    std::vector<std::pair<std::string, Section>> sections;
    // An unnamed first section collects keys that appear before any header. Further down, it is an
    // error only if it actually holds keys.
    sections.emplace_back("", Section{});
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // number counts every line, including blank and comment lines, so error messages point at real
    // lines of the file.
    while (std::getline(lines, line)) {
        ++number;
        line = trim(line);
        // Comments are whole-line only: in "key = v ; note" the value is "v ; note".
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                throw ConfigError("linha " + std::to_string(number) + ": seção malformada");
            // A repeated header adds another entry instead of merging. A second [server] therefore
            // overwrites the first, and a repeated [pooler:X] adds a second pooler.
            sections.emplace_back(trim(line.substr(1, line.size() - 2)), Section{});
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos)
            throw ConfigError("linha " + std::to_string(number) + ": falta '='");
        // The split is at the first '=', so a value may itself contain '='. Keys are lowercased,
        // and a key repeated within one section keeps its last value.
        sections.back().second[lower(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
    }

    PoolerConfig cfg;
    bool authSeen = false;
    for (const auto& [name, section] : sections) {
        Reader r(section, name, baseDir);
        if (name == "server") {
            // Each default is the current field of cfg, so an absent key keeps the built-in value.
            cfg.listenAddress = r.text("listen", cfg.listenAddress);
            cfg.port = static_cast<int>(r.number("port", cfg.port, 0, 65535));
            // 0 is allowed here and means workerThreads computes the count.
            cfg.threads = static_cast<unsigned>(r.number("threads", cfg.threads, 0, 1024));
            cfg.tlsCertificate = r.path("tls_certificate");
            cfg.tlsKey = r.path("tls_key");
            // The certificate and key must be given together or both left out.
            if (cfg.tlsCertificate.empty() != cfg.tlsKey.empty())
                throw ConfigError("[server] tls_certificate e tls_key vão juntos");
            auto& l = cfg.limits;
            constexpr long long kGiB = 1024LL * 1024 * 1024;
            // Limits are in bytes. For example, body_max_bytes can range from 1024 up to 4 GiB
            // (4294967296).
            l.bodyMaxBytes = static_cast<std::size_t>(
                r.number("body_max_bytes", static_cast<long long>(l.bodyMaxBytes), 1024, 4 * kGiB));
            l.bodyMemoryMaxBytes = static_cast<std::size_t>(r.number(
                "body_memory_max_bytes", static_cast<long long>(l.bodyMemoryMaxBytes), 0, 1024 * kGiB));
            l.sqlMaxBytes = static_cast<std::size_t>(
                r.number("sql_max_bytes", static_cast<long long>(l.sqlMaxBytes), 1024, kGiB));
            l.headerMaxCount = static_cast<std::size_t>(
                r.number("header_max_count", static_cast<long long>(l.headerMaxCount), 8, 10000));
            l.headerMaxBytes = static_cast<std::size_t>(
                r.number("header_max_bytes", static_cast<long long>(l.headerMaxBytes), 1024, 1024 * 1024));
            // The unit of each timeout follows its key suffix: _s for seconds, _ms for
            // milliseconds.
            l.readTimeout = std::chrono::seconds(r.number("read_timeout_s", l.readTimeout.count(), 1, 3600));
            l.writeTimeout =
                std::chrono::seconds(r.number("write_timeout_s", l.writeTimeout.count(), 1, 3600));
            l.bodyTimeout =
                std::chrono::milliseconds(r.number("body_timeout_ms", l.bodyTimeout.count(), 100, 3600000));
            l.keepAliveTimeout =
                std::chrono::seconds(r.number("keepalive_timeout_s", l.keepAliveTimeout.count(), 1, 3600));
            l.keepAliveMaxRequests = static_cast<std::size_t>(r.number(
                "keepalive_max_requests", static_cast<long long>(l.keepAliveMaxRequests), 1, 1000000));
            l.headerTimeout = std::chrono::milliseconds(
                r.number("header_timeout_ms", l.headerTimeout.count(), 100, 3600000));
            l.maxConnections = static_cast<std::size_t>(
                r.number("max_connections", static_cast<long long>(l.maxConnections), 16, 1000000));
            l.connectionsPerAddress = static_cast<std::size_t>(r.number(
                "connections_per_address", static_cast<long long>(l.connectionsPerAddress), 1, 1000000));
            l.workerQueue = static_cast<std::size_t>(
                r.number("worker_queue", static_cast<long long>(l.workerQueue), 0, 1000000));
            l.ioThreads = static_cast<unsigned>(r.number("io_threads", l.ioThreads, 1, 64));
        } else if (name == "auth") {
            authSeen = true;
            // The mode defaults to basic. The numeric throttling keys below are read whatever mode
            // is chosen, before the mode itself is checked.
            const std::string mode = lower(r.text("mode", "basic"));
            cfg.auth.hashConcurrency =
                static_cast<unsigned>(r.number("hash_concurrency", cfg.auth.hashConcurrency, 1, 64));
            cfg.auth.failuresBeforeBackoff = static_cast<unsigned>(
                r.number("failures_before_backoff", cfg.auth.failuresBeforeBackoff, 1, 1000));
            cfg.auth.maxBackoff =
                std::chrono::seconds(r.number("max_backoff_s", cfg.auth.maxBackoff.count(), 1, 86400));
            if (mode == "none")
                cfg.auth.mode = AuthMode::None;
            else if (mode == "basic")
                cfg.auth.mode = AuthMode::Basic;
            else if (mode == "bearer")
                cfg.auth.mode = AuthMode::Bearer;
            else if (mode == "token")
                cfg.auth.mode = AuthMode::Token;
            else
                throw ConfigError("[auth] mode desconhecido: " + mode);
            switch (cfg.auth.mode) {
            case AuthMode::None:
                break;
            case AuthMode::Basic:
                cfg.auth.user = r.text("user");
                cfg.auth.passwordHash = r.text("password_hash");
                // Only a PHC string with the "$argon2id$" prefix is accepted, which is the form
                // hashPassword produces.
                if (cfg.auth.user.empty() || cfg.auth.passwordHash.rfind("$argon2id$", 0) != 0)
                    throw ConfigError("[auth] o modo basic precisa de user e password_hash (argon2id; veja "
                                      "tervalis-pooler --hash-password)");
                break;
            case AuthMode::Bearer:
                cfg.auth.clientKey = r.secret("key", true);
                cfg.auth.jwtSecret = r.secret("jwt_secret", true);
                // The length is counted in bytes of the secret as read, after readFileSecret has
                // stripped trailing newlines.
                if (cfg.auth.jwtSecret.size() < 32)
                    throw ConfigError("[auth] jwt_secret precisa de 32 bytes ou mais");
                // The default here is a literal 3600 seconds, not a field of cfg. The maximum is
                // 30 days (2592000 s).
                cfg.auth.tokenLifetime =
                    std::chrono::seconds(r.number("token_lifetime", 3600, 1, 86400 * 30));
                break;
            case AuthMode::Token:
                cfg.auth.staticToken = r.secret("token", true);
                if (cfg.auth.staticToken.size() < 16)
                    throw ConfigError("[auth] token precisa de 16 caracteres ou mais");
                break;
            }
        } else if (name.rfind("pooler:", 0) == 0) {
            PoolerSettings p;
            // The part after "pooler:" is the pooler name. It must be non-empty and contain no
            // '|'.
            p.name = trim(name.substr(7));
            if (p.name.empty() || p.name.find('|') != std::string::npos)
                throw ConfigError("[" + name + "] nome de pooler inválido");
            p.dataDir = r.path("data_dir");
            p.host = r.text("host");
            p.port = static_cast<unsigned>(r.number("port", 3306, 1, 65535));
            p.socket = r.text("socket");
            p.nodes = nodeList(name, r.text("nodes"));
            // Together, these three checks allow exactly one source: managed(), cluster(), or a
            // host/socket pair. Host and socket may be given together.
            if (p.managed() && (!p.host.empty() || !p.socket.empty() || p.cluster()))
                throw ConfigError("[" + name + "] use data_dir OU host/socket OU nodes, não mais de um");
            if (p.cluster() && (!p.host.empty() || !p.socket.empty()))
                throw ConfigError("[" + name + "] use host/socket OU nodes, não ambos");
            if (!p.managed() && !p.cluster() && p.host.empty() && p.socket.empty())
                throw ConfigError("[" + name + "] falta data_dir, host/socket ou nodes");
            p.healthInterval = std::chrono::milliseconds(r.number("health_interval_ms", 1000, 100, 60000));
            p.schema = r.text("schema", p.schema);
            p.user = r.text("user", p.user);
            // The password is required unless managed() holds.
            p.password = r.secret("password", !p.managed());
            p.schemaDir = r.path("schema_dir");
            p.demoDir = r.path("demo_dir");
            p.mariadbConfig = r.path("mariadb_config");
            // admin_password is required only when demo_dir is set.
            if (!p.demoDir.empty())
                p.adminPassword = r.secret("admin_password", true);
            p.poolSize = static_cast<unsigned>(r.number("pool_size", p.poolSize, 1, 1000));
            p.acquireTimeout = std::chrono::milliseconds(r.number("acquire_timeout_ms", 5000, 1, 600000));
            p.statementTimeout =
                std::chrono::milliseconds(r.number("statement_timeout_ms", 30000, 0, 86400000));
            p.transactionIdle =
                std::chrono::milliseconds(r.number("transaction_idle_ms", 10000, 100, 3600000));
            p.transactionMax =
                std::chrono::milliseconds(r.number("transaction_max_ms", 300000, 100, 86400000));
            p.maxRows = static_cast<std::size_t>(r.number("max_rows", 1000000, 1, 1000000000));
            if (p.managed()) {
                p.backupDir = r.path("backup_dir");
                // The default folder is a sibling of the data folder: /srv/db/data gives
                // /srv/db/backups.
                if (p.backupDir.empty())
                    p.backupDir = p.dataDir.parent_path() / "backups";
                // Inside the data folder the server would take it for a database, and a restore
                // would move the backups aside with the data.
                auto data = p.dataDir.lexically_normal();
                // A trailing slash leaves an empty last component after normalisation. Dropping it
                // lets the prefix test below compare real folder names.
                if (!data.has_filename())
                    data = data.parent_path();
                const auto backups = p.backupDir.lexically_normal();
                // If every component of data matches the start of backups, the backup folder is
                // data itself or lies inside it. For example, /srv/db/data/bk is refused, while
                // /srv/db/data2 passes because "data" and "data2" differ. The comparison is
                // lexical only, with no links resolved.
                if (std::mismatch(data.begin(), data.end(), backups.begin(), backups.end()).first ==
                    data.end())
                    throw ConfigError("[" + name + "] backup_dir não pode ficar dentro de data_dir");
                p.backupMinute = dailyTime(name, r.text("backup_time", "02:00"));
                p.backupKeep = static_cast<int>(r.number("backup_keep", p.backupKeep, 1, 100000));
                p.backupKeepDays =
                    static_cast<int>(r.number("backup_keep_days", p.backupKeepDays, 1, 100000));
                p.backupManualKeep =
                    static_cast<int>(r.number("backup_manual_keep", p.backupManualKeep, 1, 100000));
                p.backupManualPerHour =
                    static_cast<int>(r.number("backup_manual_per_hour", p.backupManualPerHour, 1, 3600));
                // 0 is accepted, as are values of at least 8; values from 1 to 7 are refused.
                p.bufferPoolMb = static_cast<unsigned>(r.number("buffer_pool_mb", 0, 0, 1048576));
                if (p.bufferPoolMb != 0 && p.bufferPoolMb < 8)
                    throw ConfigError("[" + name +
                                      "] buffer_pool_mb: 0 (pela memória da máquina) ou pelo menos 8");
            } else if (r.get("backup_dir") || r.get("backup_time") || r.get("backup_keep") ||
                       r.get("backup_keep_days") || r.get("backup_manual_keep") ||
                       r.get("backup_manual_per_hour")) {
                throw ConfigError("[" + name +
                                  "] as cópias de segurança do pooler são só do banco local (data_dir); "
                                  "para um banco externo veja docs/backup.md");
            }
            if (!p.managed() && r.get("buffer_pool_mb"))
                throw ConfigError("[" + name + "] buffer_pool_mb é só do banco local (data_dir)");
            // These defaults depend on pool_size, which must already have been read above.
            // pool_size 10 gives 8 per identity and 5 per address; pool_size 2 or 1 gives 1 and 1.
            p.transactionsPerIdentity = static_cast<unsigned>(
                r.number("transactions_per_identity", p.poolSize > 2 ? p.poolSize - 2 : 1, 1, 1000));
            p.transactionsPerAddress = static_cast<unsigned>(
                r.number("transactions_per_address", p.poolSize > 1 ? p.poolSize / 2 : 1, 1, 1000));
            p.batchMaxSteps = static_cast<std::size_t>(r.number("batch_max_steps", 1000, 1, 1000000));
            p.batchMaxTime = std::chrono::milliseconds(r.number("batch_max_ms", 60000, 100, 86400000));
            p.batchRetries = static_cast<unsigned>(r.number("batch_retries", p.batchRetries, 0, 20));
            cfg.poolers.push_back(std::move(p));
        } else if (!name.empty() || !section.empty()) {
            throw ConfigError("seção desconhecida: [" + name + "]");
        }
    }
    // [auth] must be present even for mode = none, so an open server has to be chosen explicitly.
    if (!authSeen)
        throw ConfigError("falta a seção [auth]; a autenticação é obrigatória (mode = none só se escolhido)");
    if (cfg.poolers.empty())
        throw ConfigError("nenhum pooler configurado ([pooler:NOME])");
    // One database per backup folder: two sharing one would remove each other's backups.
    for (std::size_t i = 0; i < cfg.poolers.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (cfg.poolers[i].managed() && cfg.poolers[j].managed() &&
                cfg.poolers[i].backupDir.lexically_normal() == cfg.poolers[j].backupDir.lexically_normal())
                throw ConfigError("[" + cfg.poolers[i].name + "] backup_dir " +
                                  cfg.poolers[i].backupDir.string() + " já é a pasta de cópias de [" +
                                  cfg.poolers[j].name + "]; cada banco precisa da sua");
    return cfg;
}

unsigned PoolerConfig::workerThreads() const
{
    // An explicit threads value wins. Otherwise the count is hashConcurrency + 2 plus every
    // pooler's poolSize. For example, hashConcurrency 4 and pools of 10 and 5 give 4 + 2 + 15 =
    // 21.
    if (threads > 0)
        return threads;
    unsigned n = auth.hashConcurrency + 2;
    for (const auto& p : poolers)
        n += p.poolSize;
    return n;
}

} // namespace tervalis::server
