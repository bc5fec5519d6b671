/*
 * Builds the JSON answers of the status and on-demand backup endpoints from a map of poolers by
 * name, each written with a rapidjson writer into a string buffer. statusJson visits every pooler
 * in name order, writes its backup state (or null when it has no backup service) and folds every
 * failing backup into one top-level "ok". runBackupJson picks one pooler, runs a manual backup on
 * it and describes the dump, manifest and row counts it produced; an unknown pooler, an external
 * database and throttling become PoolerError.
 */
#include "http/AdminRoutes.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "managed/BackupService.h"
#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Passes the explicit length, so the whole value is written even past a zero byte.
void str(Writer& w, const char* key, const std::string& value)
{
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// The service's lastFailed goes out under the key "failing"; the time fields are written as the
// strings BackupStatus holds.
void writeStatus(Writer& w, const BackupStatus& s)
{
    w.StartObject();
    w.Key("running");
    w.Bool(s.running);
    w.Key("failing");
    w.Bool(s.lastFailed);
    str(w, "dir", s.dir);
    str(w, "lastSuccessAt", s.lastSuccessAt);
    str(w, "lastFile", s.lastFile);
    w.Key("lastBytes");
    w.Uint64(s.lastBytes);
    w.Key("lastSeconds");
    w.Double(s.lastSeconds);
    str(w, "lastFailureAt", s.lastFailureAt);
    str(w, "lastError", s.lastError);
    str(w, "nextAt", s.nextAt);
    w.EndObject();
}

} // namespace

std::string statusJson(const std::map<std::string, NamedPooler*>& poolers)
{
    rapidjson::StringBuffer sb;
    Writer w(sb);
    // Starts true and turns false once any pooler's last backup failed; poolers without a backup
    // service never change it, so an empty map answers "ok": true.
    bool ok = true;
    w.StartObject();
    w.Key("poolers");
    w.StartArray();
    for (const auto& [name, pooler] : poolers) {
        w.StartObject();
        str(w, "name", name);
        w.Key("managed");
        w.Bool(pooler->settings().managed());
        w.Key("backup");
        if (BackupService* b = pooler->backups()) {
            const BackupStatus s = b->status();
            ok = ok && !s.lastFailed;
            writeStatus(w, s);
        } else {
            w.Null();
        }
        w.EndObject();
    }
    w.EndArray();
    w.Key("ok");
    w.Bool(ok);
    w.EndObject();
    return sb.GetString();
}

std::string runBackupJson(const std::map<std::string, NamedPooler*>& poolers, const std::string& name)
{
    NamedPooler* pooler = nullptr;
    // An empty name selects the single pooler only when there is exactly one; with several, the
    // empty name is looked up like any other name.
    if (name.empty() && poolers.size() == 1)
        pooler = poolers.begin()->second;
    else if (auto it = poolers.find(name); it != poolers.end())
        pooler = it->second;
    if (!pooler)
        throw PoolerError(K::NotFound, "pooler desconhecido: " + name);
    BackupService* backups = pooler->backups();
    if (!backups)
        throw PoolerError(K::BadRequest, "o pooler " + pooler->name() +
                                             " usa um banco externo; faça a cópia no servidor do banco");
    // Only BackupThrottled is turned into a Throttled PoolerError, carrying the service's
    // retry-after seconds; any other exception from runNow, such as BackupBusy, passes through
    // unchanged.
    const BackupInfo info = [&] {
        try {
            return backups->runNow("manual");
        } catch (const BackupThrottled& e) {
            throw PoolerError(K::Throttled, e.what(), 0, {}, e.retryAfter());
        }
    }();
    rapidjson::StringBuffer sb;
    Writer w(sb);
    w.StartObject();
    str(w, "file", info.dumpFile.string());
    str(w, "manifest", info.manifestFile.string());
    str(w, "sha256", info.manifest.sha256);
    w.Key("bytes");
    w.Uint64(info.manifest.bytes);
    w.Key("seconds");
    w.Double(info.manifest.seconds);
    w.Key("schemaVersion");
    w.Int(info.manifest.schemaVersion);
    w.Key("rows");
    w.StartObject();
    // One member per table with its row count, in the manifest's order.
    for (const auto& [table, count] : info.manifest.rows) {
        w.Key(table.c_str());
        w.Uint64(count);
    }
    w.EndObject();
    w.EndObject();
    return sb.GetString();
}

} // namespace tervalis::server
