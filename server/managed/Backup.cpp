/*
 * Creates, lists, verifies and prunes compressed SQL backups of a pooler's database. takeBackup()
 * reads the schema and server versions, then streams the dump tool's output through a row counter
 * and a gzip writer into a .part file. That file is renamed once complete, and then a checksum
 * file and a JSON manifest are written; the manifest comes last, and listing goes only by
 * manifests. openBackup() and verifyBackupChecksum() read a backup back and check its dump against
 * the manifest, while pruneBackups() removes one pooler's surplus or old backups. claimBackupDir()
 * ties a folder to one data directory, and nextDailyRun() computes the next scheduled time.
 */
#include "Backup.h"

#include <mysql.h>
#include <sodium.h>
#include <zlib.h>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "ConnectionHandle.h"

namespace tervalis::server {

namespace {

namespace fs = std::filesystem;
using SysClock = std::chrono::system_clock;

// A backup is three files sharing one base name (dump, manifest and checksum); kPartSuffix marks a
// file still being written.
constexpr const char* kDumpSuffix = ".sql.gz";
constexpr const char* kManifestSuffix = ".json";
constexpr const char* kChecksumSuffix = ".sql.gz.sha256";
constexpr const char* kPartSuffix = ".part";
// Names the database whose backups a folder holds (one database per folder).
constexpr const char* kOwnerFile = ".tervalis-banco";
// Size of the compressed-output buffer and of sha256Hex's read buffer.
constexpr std::size_t kOutChunk = 256 * 1024;

std::string hex(const unsigned char* data, std::size_t size)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string stem(const std::string& fileName)
{
    for (const char* suffix : {kChecksumSuffix, kDumpSuffix, kManifestSuffix})
        if (fileName.size() > std::strlen(suffix) &&
            fileName.compare(fileName.size() - std::strlen(suffix), std::strlen(suffix), suffix) == 0)
            return fileName.substr(0, fileName.size() - std::strlen(suffix));
    return fileName;
}

// A file of the backup folder: private (the dump holds every client and password hash), written
// whole or not at all.
class PrivateFile final
{
public:
    explicit PrivateFile(const fs::path& path) : FPath(path)
    {
        // Mode 0600 applies only when the file is created; O_TRUNC empties a leftover file of the
        // same name.
        FFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (FFd < 0)
            throw std::runtime_error("não foi possível criar " + path.string() + ": " + std::strerror(errno));
    }
    ~PrivateFile()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    void write(const void* data, std::size_t size)
    {
        const char* p = static_cast<const char*>(data);
        // Loops because write() may accept fewer bytes than asked; after EINTR the same range is
        // retried.
        while (size > 0) {
            const ssize_t n = ::write(FFd, p, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw std::runtime_error("falha ao gravar " + FPath.string() + ": " + std::strerror(errno));
            p += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    void commit()
    {
        // fsync comes before close, so the bytes are on disk before the caller renames the file
        // into place. FFd is cleared either way, so the destructor never closes it a second time.
        if (::fsync(FFd) != 0 || ::close(FFd) != 0) {
            FFd = -1;
            throw std::runtime_error("falha ao gravar " + FPath.string() + ": " + std::strerror(errno));
        }
        FFd = -1;
    }

private:
    fs::path FPath;
    int FFd = -1;
};

// Writes to target.part and then renames, so target is either absent or complete; the rename
// replaces an existing target.
void writeWhole(const fs::path& target, const std::string& content)
{
    const fs::path tmp = target.string() + kPartSuffix;
    PrivateFile f(tmp);
    f.write(content.data(), content.size());
    f.commit();
    fs::rename(tmp, target);
}

// Flushes the directory entry so that renames into the folder survive a crash. Failures to open or
// sync are ignored.
void syncDir(const fs::path& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Gzip of the dump as it arrives; the checksum is of the bytes written.
class GzipFileWriter final
{
public:
    explicit GzipFileWriter(const fs::path& path) : FFile(path)
    {
        // Window bits 15 + 16 select a gzip header and trailer instead of a raw zlib stream.
        if (deflateInit2(&FZ, kBackupGzipLevel, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib não inicializou");
        crypto_hash_sha256_init(&FSha);
    }
    ~GzipFileWriter() { deflateEnd(&FZ); }
    // With last false, deflate may keep input buffered, and the loop ends once a pass leaves
    // output space free. With last true, it keeps draining until Z_STREAM_END. Each produced chunk
    // is written and hashed, so the digest covers exactly the bytes in the file.
    void add(const char* data, std::size_t size, bool last)
    {
        FZ.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        FZ.avail_in = static_cast<uInt>(size);
        int rc;
        do {
            FZ.next_out = FOut;
            FZ.avail_out = sizeof FOut;
            rc = deflate(&FZ, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR)
                throw std::runtime_error("falha na compressão");
            const std::size_t n = sizeof FOut - FZ.avail_out;
            if (n) {
                FFile.write(FOut, n);
                crypto_hash_sha256_update(&FSha, FOut, n);
                FBytes += n;
            }
        } while (FZ.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    // Called once after the final add(): it ends the gzip stream, syncs and closes the file, and
    // returns the hex SHA-256 of the compressed bytes.
    std::string finish()
    {
        add(nullptr, 0, true);
        FFile.commit();
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256_final(&FSha, digest);
        return hex(digest, sizeof digest);
    }
    std::uint64_t bytes() const { return FBytes; }

private:
    PrivateFile FFile;
    z_stream FZ{};
    crypto_hash_sha256_state FSha{};
    unsigned char FOut[kOutChunk];
    std::uint64_t FBytes = 0;
};

// Schema version and server version, read beside the dump (migrations only run at start-up).
void readVersions(const BackupSource& source, BackupManifest& m)
{
    // Connects through the socket when one is set, and the host is then passed as null; otherwise
    // it connects by host and port. An empty user falls back to the OS user, and an empty password
    // is sent as none.
    MYSQL* conn = newConnectionHandle();
    if (!conn)
        throw std::runtime_error("mysql_init falhou");
    unsigned int timeout = 10;
    mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    const std::string user = source.account.user.empty() ? currentOsUser() : source.account.user;
    const char* socket = source.account.socket.empty() ? nullptr : source.account.socket.c_str();
    if (!mysql_real_connect(conn, socket ? nullptr : source.account.host.c_str(), user.c_str(),
                            source.account.password.empty() ? nullptr : source.account.password.c_str(),
                            source.schema.c_str(), source.account.port, socket, 0)) {
        std::string error = mysql_error(conn);
        mysql_close(conn);
        throw std::runtime_error("sem conexão com o banco de dados: " + error);
    }
    m.server = mysql_get_server_info(conn);
    static const std::string sql = "SELECT VERSAO FROM schema_version ORDER BY VERSAO";
    // A failed query or a missing table leaves migrations empty, which gives schemaVersion 0
    // instead of an error. Since the rows are ordered, the last one is the highest version.
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) == 0) {
        if (MYSQL_RES* res = mysql_store_result(conn)) {
            while (MYSQL_ROW row = mysql_fetch_row(res))
                if (row[0])
                    m.migrations.push_back(std::atoi(row[0]));
            mysql_free_result(res);
        }
    }
    mysql_close(conn);
    m.schemaVersion = m.migrations.empty() ? 0 : m.migrations.back();
}

// Compact UTC timestamp with no separators, used inside backup file names.
std::string fileTimestamp(SysClock::time_point t)
{
    const std::time_t tt = SysClock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Allows letters, digits, '_', '-' and '.', but not a leading '.' and not an empty string, so the
// name can't hold a path separator or name a hidden file.
bool safeName(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    }) && s[0] != '.';
}

} // namespace

// ---- manifest ----

std::string BackupManifest::toJson() const
{
    // Fields are written in a fixed order with a trailing newline, and rows becomes one object of
    // table name to count.
    rapidjson::StringBuffer sb;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(sb);
    auto str = [&w](const char* key, const std::string& value) {
        w.Key(key);
        w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    w.StartObject();
    w.Key("format");
    w.Int(format);
    str("pooler", pooler);
    str("schema", schema);
    str("reason", reason);
    str("createdAt", createdAt);
    w.Key("createdEpoch");
    w.Int64(createdEpoch);
    w.Key("seconds");
    w.Double(seconds);
    str("file", file);
    w.Key("bytes");
    w.Uint64(bytes);
    w.Key("sqlBytes");
    w.Uint64(sqlBytes);
    str("sha256", sha256);
    w.Key("schemaVersion");
    w.Int(schemaVersion);
    w.Key("migrations");
    w.StartArray();
    for (int m : migrations)
        w.Int(m);
    w.EndArray();
    str("server", server);
    str("tool", tool);
    w.Key("rows");
    w.StartObject();
    for (const auto& [table, count] : rows) {
        w.Key(table.c_str(), static_cast<rapidjson::SizeType>(table.size()));
        w.Uint64(count);
    }
    w.EndObject();
    w.EndObject();
    return std::string(sb.GetString(), sb.GetSize()) + "\n";
}

// Required fields throw when absent or of the wrong type. seconds, migrations, server and tool
// fall back to defaults when absent, and any count in rows that is not an unsigned integer is
// refused.
BackupManifest BackupManifest::fromJson(const std::string& json)
{
    rapidjson::Document d;
    d.Parse(json.data(), json.size());
    if (d.HasParseError() || !d.IsObject())
        throw std::runtime_error("manifesto ilegível");
    auto text = [&d](const char* key) -> std::string {
        if (!d.HasMember(key) || !d[key].IsString())
            throw std::runtime_error(std::string("manifesto sem ") + key);
        return {d[key].GetString(), d[key].GetStringLength()};
    };
    auto unsignedNumber = [&d](const char* key) -> std::uint64_t {
        if (!d.HasMember(key) || !d[key].IsUint64())
            throw std::runtime_error(std::string("manifesto sem ") + key);
        return d[key].GetUint64();
    };
    BackupManifest m;
    // Only format 1 is read; any other value is refused before the remaining fields are looked at.
    m.format = static_cast<int>(unsignedNumber("format"));
    if (m.format != 1)
        throw std::runtime_error("formato de manifesto desconhecido: " + std::to_string(m.format));
    m.pooler = text("pooler");
    m.schema = text("schema");
    m.reason = text("reason");
    m.createdAt = text("createdAt");
    m.createdEpoch = static_cast<std::int64_t>(unsignedNumber("createdEpoch"));
    m.seconds = d.HasMember("seconds") && d["seconds"].IsNumber() ? d["seconds"].GetDouble() : 0.0;
    m.file = text("file");
    m.bytes = unsignedNumber("bytes");
    m.sqlBytes = unsignedNumber("sqlBytes");
    m.sha256 = text("sha256");
    m.schemaVersion = static_cast<int>(unsignedNumber("schemaVersion"));
    if (d.HasMember("migrations") && d["migrations"].IsArray())
        for (const auto& v : d["migrations"].GetArray())
            if (v.IsInt())
                m.migrations.push_back(v.GetInt());
    m.server = d.HasMember("server") && d["server"].IsString() ? d["server"].GetString() : "";
    m.tool = d.HasMember("tool") && d["tool"].IsString() ? d["tool"].GetString() : "";
    if (!d.HasMember("rows") || !d["rows"].IsObject())
        throw std::runtime_error("manifesto sem rows");
    for (const auto& member : d["rows"].GetObject()) {
        if (!member.value.IsUint64())
            throw std::runtime_error("manifesto: contagem inválida");
        m.rows[member.name.GetString()] = member.value.GetUint64();
    }
    // file must stay a bare name, because openBackup joins it to the manifest's folder; sha256
    // must have the 64-character length of a hex SHA-256.
    if (m.sha256.size() != 64 || !safeName(m.file))
        throw std::runtime_error("manifesto com arquivo ou SHA-256 inválido");
    return m;
}

// ---- row counter ----

void DumpRowCounter::feed(std::string_view data)
{
    static constexpr std::string_view create = "CREATE TABLE `";
    static constexpr std::string_view insert = "INSERT INTO `";
    // A state machine that accepts chunks cut anywhere. At each line start it matches the text
    // against the CREATE TABLE and INSERT INTO prefixes, then reads the backquoted name. Inside an
    // INSERT it counts each top-level parenthesised group after VALUES as one row, and it skips
    // quoted strings and their escapes.
    for (const char c : data) {
        switch (FMode) {
        case Mode::LineStart:
            if (c == '\n') {
                FHead.clear();
                break;
            }
            FHead += c;
            // A line whose start stops matching both prefixes switches to Other until the next
            // newline, so text inside row data is never taken for a statement.
            if (FHead == create || FHead == insert) {
                FMode = FHead == create ? Mode::CreateName : Mode::InsertName;
                FName.clear();
            } else if (create.substr(0, FHead.size()) != FHead && insert.substr(0, FHead.size()) != FHead) {
                FMode = Mode::Other;
            }
            break;
        case Mode::CreateName:
        case Mode::InsertName:
            if (c != '`') {
                FName += c;
                break;
            }
            // Looking the name up creates its count, so a table that is created but has no INSERT
            // still appears with 0 rows.
            FCount = &FCounts[FName];
            if (FMode == Mode::CreateName) {
                FMode = Mode::Other;
                break;
            }
            FMode = Mode::Insert;
            FValuesSeen = FInQuote = FEscape = false;
            FDepth = 0;
            FLast.clear();
            break;
        case Mode::Insert:
            if (FInQuote) {
                if (FEscape)
                    FEscape = false;
                else if (c == '\\')
                    FEscape = true;
                else if (c == '\'')
                    FInQuote = false; // a doubled quote closes and reopens: same result
                break;
            }
            if (c == '\'') {
                FInQuote = true;
            } else if (c == '(') {
                // Only a parenthesis opening at depth 0 after VALUES counts. For INSERT INTO `t`
                // (`a`) VALUES (1,'x'),(2,'(y)'), the column list is seen before VALUES, the
                // quoted '(' is skipped, and the result is 2 rows.
                if (FDepth++ == 0 && FValuesSeen)
                    ++*FCount;
            } else if (c == ')') {
                --FDepth;
            } else if (c == ';' && FDepth == 0) {
                FMode = Mode::Other;
            } else if (!FValuesSeen) {
                // Keeps only the last six characters seen, so the VALUES keyword is noticed
                // wherever a chunk happened to split it.
                FLast += c;
                if (FLast.size() > 6)
                    FLast.erase(0, FLast.size() - 6);
                FValuesSeen = FLast == "VALUES";
            }
            break;
        case Mode::Other:
            if (c == '\n') {
                FMode = Mode::LineStart;
                FHead.clear();
            }
            break;
        }
    }
}

// ---- backup ----

std::string utcTimestamp(SysClock::time_point t)
{
    const std::time_t tt = SysClock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Reads the file in 256 KiB blocks. The final short read is still hashed through gcount() before
// the stream's failed state ends the loop.
std::string sha256Hex(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("não foi possível ler " + file.string());
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    std::vector<char> buffer(kOutChunk);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = in.gcount();
        if (n > 0)
            crypto_hash_sha256_update(&st, reinterpret_cast<const unsigned char*>(buffer.data()),
                                      static_cast<unsigned long long>(n));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&st, digest);
    return hex(digest, sizeof digest);
}

BackupInfo takeBackup(const BackupSource& source, const fs::path& dir, const std::string& pooler,
                      const std::string& reason)
{
    // libsodium must be initialised before its hashing is used below.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium não inicializou");
    // These names become parts of file names, so each must pass safeName.
    if (!safeName(pooler) || !safeName(reason) || !safeName(source.schema))
        throw std::runtime_error("nome inválido para a cópia de segurança");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        throw std::runtime_error("Cópia de segurança falhou: não foi possível criar a pasta de cópias " +
                                 dir.string() + (ec ? ": " + ec.message() : std::string()));
    // Restricts the folder to its owner. A failure here is ignored, because ec is simply
    // overwritten later.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);

    const auto started = SysClock::now();
    const auto steady = std::chrono::steady_clock::now();
    BackupManifest m;
    m.pooler = pooler;
    m.schema = source.schema;
    m.reason = reason;
    m.createdAt = utcTimestamp(started);
    m.createdEpoch = std::chrono::duration_cast<std::chrono::seconds>(started.time_since_epoch()).count();
    // The base name is built from the pooler, the UTC time and the reason. If a manifest or dump
    // with that name already exists, -2, -3 and so on are appended until the name is free.
    std::string base = "tervalis-" + pooler + "-" + fileTimestamp(started) + "-" + reason;
    for (int n = 2; fs::exists(dir / (base + kManifestSuffix)) || fs::exists(dir / (base + kDumpSuffix)); ++n)
        base = "tervalis-" + pooler + "-" + fileTimestamp(started) + "-" + reason + "-" + std::to_string(n);
    m.file = base + kDumpSuffix;
    const fs::path dump = dir / m.file;
    const fs::path part = dump.string() + kPartSuffix;

    try {
        // A connection failure here aborts the backup before any dump file exists.
        readVersions(source, m);
        ClientTool tool({"mariadb-dump", "mysqldump"}, source.binDir, source.account);
        m.tool = tool.version();
        DumpRowCounter counter;
        {
            // The writer is scoped so that its file is finished and closed before the rename
            // below.
            GzipFileWriter out(part);
            // One consistent snapshot, no table locks: the laboratory keeps working meanwhile.
            tool.run({"--single-transaction", "--quick", "--skip-lock-tables", "--routines", "--triggers",
                      "--events", "--hex-blob", "--no-tablespaces", "--tz-utc", "--skip-dump-date",
                      "--max-allowed-packet=64M", source.schema},
                     [&](const char* data, std::size_t size) {
                         // Each output chunk goes raw to the row counter, is added to the
                         // uncompressed byte total and is compressed into the .part file, all in
                         // one pass.
                         counter.feed({data, size});
                         m.sqlBytes += size;
                         out.add(data, size, false);
                     });
            counter.finish();
            m.sha256 = out.finish();
            m.bytes = out.bytes();
        }
        // A dump with no bytes, or with no CREATE TABLE or INSERT line, counts as a failure.
        if (m.sqlBytes == 0 || counter.counts().empty())
            throw std::runtime_error("o mariadb-dump não produziu nenhuma tabela");
        m.rows = counter.counts();
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - steady).count();
        // The order matters: dump, then checksum, then manifest, then the directory sync. Because
        // listing goes by manifests, a crash before the manifest leaves files that are never
        // listed as a backup.
        fs::rename(part, dump);
        writeWhole(dir / (base + kChecksumSuffix), m.sha256 + "  " + m.file + "\n");
        writeWhole(dir / (base + kManifestSuffix), m.toJson());
        syncDir(dir);
    } catch (const std::exception& e) {
        // Removes whatever of this backup exists, ignoring errors, and rethrows with the failure
        // prefix.
        fs::remove(part, ec);
        fs::remove(dump, ec);
        fs::remove(dir / (base + kChecksumSuffix), ec);
        throw std::runtime_error(std::string("Cópia de segurança falhou: ") + e.what());
    }
    return {dump, dir / (base + kManifestSuffix), m};
}

// Every regular file ending in .json is tried as a manifest, and those that fail to load are
// skipped. The result is sorted newest first by createdEpoch, with ties ordered by dump path,
// descending. A missing folder gives an empty list.
std::vector<BackupInfo> listBackups(const fs::path& dir)
{
    std::vector<BackupInfo> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() <= 5 ||
            name.compare(name.size() - 5, 5, kManifestSuffix) != 0)
            continue;
        try {
            out.push_back(openBackup(entry.path()));
        } catch (const std::exception&) {
            // not one of ours, or unreadable: left alone
        }
    }
    std::sort(out.begin(), out.end(), [](const BackupInfo& a, const BackupInfo& b) {
        return a.manifest.createdEpoch != b.manifest.createdEpoch
                   ? a.manifest.createdEpoch > b.manifest.createdEpoch
                   : a.dumpFile > b.dumpFile;
    });
    return out;
}

BackupInfo openBackup(const fs::path& path)
{
    // Accepts the path of any of a backup's files and loads the manifest with the same base name.
    // The dump path comes from the manifest's file field, not from the path given.
    const fs::path manifestFile = path.parent_path() / (stem(path.filename().string()) + kManifestSuffix);
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in)
        throw std::runtime_error("manifesto não encontrado: " + manifestFile.string());
    std::stringstream ss;
    ss << in.rdbuf();
    BackupInfo info;
    info.manifestFile = manifestFile;
    try {
        info.manifest = BackupManifest::fromJson(ss.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(manifestFile.string() + ": " + e.what());
    }
    info.dumpFile = manifestFile.parent_path() / info.manifest.file;
    return info;
}

// Both the hash and the size must match the manifest. The .sha256 file is checked only when its
// first word can be read, and that word is taken as the hash.
void verifyBackupChecksum(const BackupInfo& backup)
{
    std::error_code ec;
    const auto size = fs::file_size(backup.dumpFile, ec);
    if (ec)
        throw std::runtime_error("arquivo da cópia não encontrado: " + backup.dumpFile.string());
    const std::string actual = sha256Hex(backup.dumpFile);
    if (actual != backup.manifest.sha256 || size != backup.manifest.bytes)
        throw std::runtime_error("cópia de segurança corrompida: o SHA-256 de " +
                                 backup.dumpFile.filename().string() + " (" + actual +
                                 ") não confere com o manifesto (" + backup.manifest.sha256 + ")");
    const fs::path sidecar = backup.dumpFile.string() + ".sha256";
    std::ifstream in(sidecar);
    std::string stated;
    if (in >> stated && stated != actual)
        throw std::runtime_error("cópia de segurança corrompida: o SHA-256 de " +
                                 backup.dumpFile.filename().string() + " não confere com " +
                                 sidecar.filename().string());
}

std::vector<fs::path> pruneBackups(const fs::path& dir, const RetentionPolicy& policy,
                                   SysClock::time_point now, const std::string& pooler)
{
    std::vector<fs::path> removed;
    std::vector<BackupInfo> all = listBackups(dir);
    // Only this database's backups: a file of another pooler is never ours to remove.
    std::erase_if(all, [&](const BackupInfo& b) { return b.manifest.pooler != pooler; });
    const std::int64_t nowEpoch =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    const std::int64_t maxAge = static_cast<std::int64_t>(policy.keepDays) * 86400;
    constexpr std::int64_t kDay = 86400;
    bool dayOldSeen = false;
    int scheduledSeen = 0;
    int manualSeen = 0;
    std::error_code ec;
    // Backups are walked newest first. The newest one, and the first one at least a day old, are
    // always kept. Each other one is removed when its rank within its kind (manual or scheduled)
    // reaches that kind's keep count, or when it is older than keepDays; a zero count or zero days
    // turns that limit off. Example: keepCount 2, no age limit, scheduled backups aged 1h, 5h,
    // 10h, 30h and 50h. The first two fit the count, 10h is removed, 30h is kept as the first
    // day-old one, and 50h is removed.
    for (std::size_t i = 0; i < all.size(); ++i) { // newest first
        const BackupInfo& b = all[i];
        const std::int64_t age = nowEpoch - b.manifest.createdEpoch;
        const bool firstDayOld = !dayOldSeen && age >= kDay;
        dayOldSeen = dayOldSeen || age >= kDay;
        const bool manual = b.manifest.reason == "manual";
        const int rank = manual ? manualSeen++ : scheduledSeen++;
        const int keep = manual ? policy.manualKeep : policy.keepCount;
        const bool tooMany = keep > 0 && rank >= keep;
        const bool tooOld = policy.keepDays > 0 && age > maxAge;
        if (i == 0 || firstDayOld || (!tooMany && !tooOld))
            continue;
        // Manifest first: without it the rest is an incomplete backup, never mistaken for a good one.
        fs::remove(b.manifestFile, ec);
        fs::remove(b.dumpFile.string() + ".sha256", ec);
        fs::remove(b.dumpFile, ec);
        removed.push_back(b.dumpFile);
    }
    // Partial files of this pooler's backup that was cut off (crash, power loss) and is older than a
    // day.
    const std::string prefix = "tervalis-" + pooler + "-";
    // Only names with this pooler's prefix that end in .part and were last modified over 24 hours
    // ago are removed, so a file that is still being written stays.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() < 5 ||
            name.compare(name.size() - 5, 5, kPartSuffix) != 0)
            continue;
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec);
        if (!ec && age > std::chrono::hours(24))
            fs::remove(entry.path(), ec);
    }
    return removed;
}

// Returns false when the folder can't be created or its owner file can't be written or read. It
// throws when the folder is recorded for another data directory, and returns true when it belongs
// to this one.
bool claimBackupDir(const fs::path& dir, const fs::path& dataDir)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir))
        return false;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    const std::string data = fs::weakly_canonical(dataDir, ec).string();
    const fs::path owner = dir / kOwnerFile;
    if (!fs::exists(owner)) {
        // Written aside and linked into place: of two poolers starting together only one claims it.
        const fs::path mine = dir / (std::string(kOwnerFile) + "." + std::to_string(::getpid()));
        try {
            writeWhole(mine, "data_dir=" + data + "\n");
        } catch (const std::exception&) {
            return false;
        }
        const int linked = ::link(mine.c_str(), owner.c_str());
        const int linkError = errno;
        fs::remove(mine, ec);
        if (linked != 0 && linkError != EEXIST)
            return false;
    }
    std::ifstream in(owner, std::ios::binary);
    std::string line;
    if (!std::getline(in, line))
        return false;
    // Accepts the line with or without the data_dir= prefix and compares the rest with the
    // canonical data path.
    const std::string recorded = line.rfind("data_dir=", 0) == 0 ? line.substr(9) : line;
    if (recorded != data)
        throw std::runtime_error("a pasta de cópias " + dir.string() + " já é do banco em " + recorded +
                                 "; cada banco precisa da sua: defina backup_dir para o banco em " + data +
                                 " (veja docs/backup.md)");
    return true;
}

// Tries today, tomorrow and the day after at minuteOfDay in local time, and returns the first that
// is later than now. mktime normalises the day overflow, and tm_isdst -1 lets it decide daylight
// time. Example: at 23:00 with minuteOfDay 120, today's 02:00 has passed, so tomorrow's 02:00 is
// returned.
SysClock::time_point nextDailyRun(SysClock::time_point now, int minuteOfDay)
{
    const std::time_t tt = SysClock::to_time_t(now);
    std::tm tm{};
    localtime_r(&tt, &tm);
    for (int day = 0; day < 3; ++day) {
        std::tm at = tm;
        at.tm_mday += day;
        at.tm_hour = minuteOfDay / 60;
        at.tm_min = minuteOfDay % 60;
        at.tm_sec = 0;
        at.tm_isdst = -1;
        const auto t = SysClock::from_time_t(std::mktime(&at));
        if (t > now)
            return t;
    }
    return now + std::chrono::hours(24);
}

} // namespace tervalis::server
