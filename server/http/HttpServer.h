#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/PoolerConfig.h"
#include "http/HttpListener.h"

namespace tervalis::server {

class Authenticator;
class IdempotencyStore;
class NamedPooler;
class TransactionRegistry;

// The pooler's HTTP/1.1 face: routes, authentication, encodings, errors. The transport (and the
// access log) is HttpListener's; every route runs on its worker threads.
class HttpServer final : private HttpHandler
{
public:
    HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers);
    ~HttpServer() override;

    // Binds the configured address; port 0 picks a free one. Returns the port, -1 on failure.
    int bind();
    void run();  // serves until stop()
    void stop(); // from any thread

private:
    using Exchange = HttpExchange;
    // Checks what the headers alone tell (sizes, path, method, credentials).
    bool admit(Exchange& ex) override;
    void handle(Exchange& ex) override;
    void refuse(Exchange& ex, int status, protocol::ErrorReply::Kind kind, const std::string& message,
                int retryAfterSeconds) override;
    // The identity the request runs as; checks the credentials unless done from the headers.
    const std::string& authenticate(Exchange& ex, const std::optional<std::string>& fieldToken);
    // The body as UTF-8 text: decompressed (within the body limit) and converted from its charset.
    std::string body(const Exchange& ex) const;
    void checkSql(const std::string& sql) const;
    void fail(Exchange& ex, std::exception_ptr error);
    NamedPooler& pooler(const std::string& name);
    void query(Exchange& ex, const std::string& body);
    void execute(Exchange& ex, const std::string& body);
    void apply(Exchange& ex, const std::string& body);
    void batch(Exchange& ex, const std::string& body);
    void begin(Exchange& ex, const std::string& body);
    void commit(Exchange& ex, const std::string& body);
    void rollback(Exchange& ex, const std::string& body);
    void finish(Exchange& ex, const std::string& body, bool commit);
    // Runs a write (`run` gives its answer's JSON) unless its client has already gone, and at most
    // once per idempotency key: a repeat gets the stored answer (`stored` is then set). The
    // fingerprint a repeat must match is the path and `content`.
    std::string once(Exchange& ex, const std::string& content, const std::function<std::string()>& run,
                     bool* stored = nullptr);
    void poolerList(Exchange& ex, const std::string& body);
    void token(Exchange& ex, const std::string& body);
    void status(Exchange& ex, const std::string& body);
    void backup(Exchange& ex, const std::string& body);

    const PoolerConfig& FConfig;
    std::map<std::string, NamedPooler*> FPoolers;
    std::vector<std::string> FNames;
    std::unique_ptr<Authenticator> FAuth;
    std::unique_ptr<TransactionRegistry> FTransactions;
    std::unique_ptr<IdempotencyStore> FIdempotency;
    std::unique_ptr<HttpListener> FListener;
    // Begins wait for a pooled connection on a worker; together they may hold at most this many
    // workers, so plain requests keep the rest.
    unsigned FBeginsMax = 1;
    std::atomic<unsigned> FBeginsRunning{0};
};

} // namespace tervalis::server
