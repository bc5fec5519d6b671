/*
 * Wraps an httplib client bound to one fixture pooler's host and port, keeping its connection
 * alive across calls. post and get add the headers collected through setHeader to each request,
 * and turn a transport failure into a Reply with status 0 and the error text as its body, so
 * callers always get a Reply back. query and execute build a StatementRequest naming the fixture's
 * pooler, post it as JSON to the protocol's query or execute path, throw std::runtime_error on any
 * status but 200, and otherwise parse the body. The client keeps a reference to the PoolerProcess,
 * which must outlive it.
 */
#pragma once

#include <httplib.h>

#include <string>

#include "fixtures/PoolerProcess.h"
#include "protocol/Codec.h"

namespace tervalis::testing {

// A bare HTTP client for one fixture pooler: posts JSON, returns status, body and headers.
struct Reply
{
    // Zero only when the request got no HTTP answer at all.
    int status = 0;
    std::string body;
    httplib::Headers headers;
    // Returns an empty string when the header is absent, so a missing header and an empty one
    // compare alike.
    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class PoolerClient
{
public:
    explicit PoolerClient(const PoolerProcess& pooler)
        : FPooler(pooler), FClient(pooler.host(), pooler.port())
    {
        FClient.set_keep_alive(true);
        FClient.set_read_timeout(60, 0);
        FClient.set_connection_timeout(10, 0);
    }

    Reply post(const std::string& path, const std::string& body, httplib::Headers headers = {},
               const std::string& contentType = "application/json")
    {
        // httplib::Headers is a multimap: a name given both here and by the caller is sent twice,
        // not replaced.
        for (const auto& [k, v] : FHeaders)
            headers.emplace(k, v);
        auto r = FClient.Post(path.c_str(), headers, body, contentType.c_str());
        // A failed transport yields status 0 and no headers instead of throwing.
        if (!r)
            return {0, "transport error: " + httplib::to_string(r.error()), {}};
        return {r->status, r->body, r->headers};
    }
    Reply get(const std::string& path, httplib::Headers headers = {})
    {
        for (const auto& [k, v] : FHeaders)
            headers.emplace(k, v);
        auto r = FClient.Get(path.c_str(), headers);
        if (!r)
            return {0, "transport error: " + httplib::to_string(r.error()), {}};
        return {r->status, r->body, r->headers};
    }
    // Repeated calls with the same name add another value; nothing is ever removed.
    void setHeader(const std::string& name, const std::string& value) { FHeaders.emplace(name, value); }
    // Exposes the underlying client for settings the wrapper lacks, such as turning off automatic
    // decompression.
    httplib::Client& raw() { return FClient; }

    // Statement helpers that fail the caller's test on an error answer.
    protocol::QueryResult query(const std::string& sql, std::vector<protocol::Param> params = {})
    {
        protocol::StatementRequest r;
        r.pooler = FPooler.poolerName();
        r.sql = sql;
        r.params = std::move(params);
        const Reply reply = post(protocol::path::kQuery, protocol::toJson(r));
        // Every status other than 200, including 413 and 504, throws with the status and body in
        // the message.
        if (reply.status != 200)
            throw std::runtime_error("query " + std::to_string(reply.status) + ": " + reply.body);
        return protocol::parseQueryResult(reply.body);
    }
    protocol::ExecuteResult execute(const std::string& sql, std::vector<protocol::Param> params = {})
    {
        protocol::StatementRequest r;
        r.pooler = FPooler.poolerName();
        r.sql = sql;
        r.params = std::move(params);
        const Reply reply = post(protocol::path::kExecute, protocol::toJson(r));
        if (reply.status != 200)
            throw std::runtime_error("execute " + std::to_string(reply.status) + ": " + reply.body);
        return protocol::parseExecuteResult(reply.body);
    }

private:
    const PoolerProcess& FPooler;
    httplib::Client FClient;
    httplib::Headers FHeaders;
};

} // namespace tervalis::testing
