#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/PoolerConfig.h"

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace tervalis::server {

class Authenticator;
class NamedPooler;
class TransactionRegistry;

// The pooler's HTTP/1.1 face: routes, authentication, encodings, errors, one log line per request.
class HttpServer final
{
public:
    HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers);
    ~HttpServer();

    // Binds the configured address; port 0 picks a free one. Returns the port, -1 on failure.
    int bind();
    void run();  // serves until stop()
    void stop(); // from any thread

private:
    using Request = httplib::Request;
    using Response = httplib::Response;
    void routes();
    // Checks what the headers alone tell (sizes, path, method, credentials); throws PoolerError.
    void admit(const Request& req, Response& res);
    static bool hasBody(const Request& req);
    // The identity the request runs as; checks the credentials unless done from the headers.
    const std::string& authenticate(const Request& req, const std::optional<std::string>& fieldToken);
    std::string readBody(const Request& req, const httplib::ContentReader& reader);
    void checkSql(const std::string& sql) const;
    void fail(const Request& req, Response& res, std::exception_ptr error);
    NamedPooler& pooler(const std::string& name);
    void query(const Request& req, Response& res, const std::string& body);
    void execute(const Request& req, Response& res, const std::string& body);
    void apply(const Request& req, Response& res, const std::string& body);
    void batch(const Request& req, Response& res, const std::string& body);
    void begin(const Request& req, Response& res, const std::string& body);
    void commit(const Request& req, Response& res, const std::string& body);
    void rollback(const Request& req, Response& res, const std::string& body);
    void finish(const Request& req, Response& res, const std::string& body, bool commit);
    void poolerList(const Request& req, Response& res, const std::string& body);
    void token(const Request& req, Response& res, const std::string& body);

    const PoolerConfig& FConfig;
    std::map<std::string, NamedPooler*> FPoolers;
    std::vector<std::string> FNames;
    std::unique_ptr<httplib::Server> FServer;
    std::unique_ptr<Authenticator> FAuth;
    std::unique_ptr<TransactionRegistry> FTransactions;
    int FListenFd = -1;
};

} // namespace tervalis::server
