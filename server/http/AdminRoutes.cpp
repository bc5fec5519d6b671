#include "http/AdminRoutes.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "http/Authenticator.h"
#include "managed/BackupService.h"
#include "pool/NamedPooler.h"
#include "pool/PoolerError.h"
#include "protocol/Codec.h"

namespace tervalis::server {

namespace {

using K = PoolerError::Kind;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void str(Writer& w, const char* key, const std::string& value)
{
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

std::optional<std::string> bodyToken(const httplib::Request& req)
{
    if (req.method != "POST" || req.body.empty())
        return std::nullopt;
    return protocol::parseTransactionRequest(req.body).token;
}

template <typename Fn> httplib::Server::Handler guarded(Fn fn)
{
    return [fn](const httplib::Request& req, httplib::Response& res) {
        protocol::ErrorReply error;
        try {
            fn(req, res);
            return;
        } catch (const PoolerError& e) {
            error = e.reply();
        } catch (const BackupBusy& e) {
            error = {K::Conflict, e.what(), {}, 0};
        } catch (const protocol::ProtocolError& e) {
            error = {K::BadRequest, e.what(), {}, 0};
        } catch (const std::exception& e) {
            error = {K::Database, e.what(), {}, 0};
        }
        if (error.kind == K::Auth)
            res.set_header("WWW-Authenticate", "Basic realm=\"tervalis-pooler\"");
        res.status = protocol::httpStatus(error.kind);
        res.set_content(protocol::toJson(error), "application/json");
    };
}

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

void addAdminRoutes(httplib::Server& server, Authenticator& auth,
                    const std::map<std::string, NamedPooler*>& poolers)
{
    auto status = guarded([&auth, &poolers](const httplib::Request& req, httplib::Response& res) {
        auth.check(req.get_header_value("Authorization"), bodyToken(req), req.remote_addr);
        rapidjson::StringBuffer sb;
        Writer w(sb);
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
        res.set_content(sb.GetString(), "application/json");
    });
    server.Get(kStatusPath, status);
    server.Post(kStatusPath, status);

    server.Post(
        kAdminBackupPath, guarded([&auth, &poolers](const httplib::Request& req, httplib::Response& res) {
            const auto r = protocol::parseTransactionRequest(req.body.empty() ? std::string("{}") : req.body);
            auth.check(req.get_header_value("Authorization"), r.token, req.remote_addr);
            NamedPooler* pooler = nullptr;
            if (r.pooler.empty() && poolers.size() == 1)
                pooler = poolers.begin()->second;
            else if (auto it = poolers.find(r.pooler); it != poolers.end())
                pooler = it->second;
            if (!pooler)
                throw PoolerError(K::NotFound, "pooler desconhecido: " + r.pooler);
            BackupService* backups = pooler->backups();
            if (!backups)
                throw PoolerError(K::BadRequest,
                                  "o pooler " + pooler->name() +
                                      " usa um banco externo; faça a cópia no servidor do banco");
            const BackupInfo info = backups->runNow("manual");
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
            for (const auto& [table, count] : info.manifest.rows) {
                w.Key(table.c_str());
                w.Uint64(count);
            }
            w.EndObject();
            w.EndObject();
            res.set_content(sb.GetString(), "application/json");
        }));
}

} // namespace tervalis::server
