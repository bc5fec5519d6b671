#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/PoolerConfig.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tervalis::server {

class Authenticator;
class NamedPooler;
class TransactionRegistry;

// The pooler's HTTP/1.1 face: routes, authentication, encodings, errors, one log line per request.
class HttpServer final {
public:
    HttpServer(const PoolerConfig& config, std::vector<std::unique_ptr<NamedPooler>>& poolers);
    ~HttpServer();

    // Binds the configured address; port 0 picks a free one. Returns the port, -1 on failure.
    int bind();
    void run();   // serves until stop()
    void stop();  // from any thread

private:
    void routes();
    NamedPooler& pooler(const std::string& name);
    void query(const httplib::Request& req, httplib::Response& res);
    void execute(const httplib::Request& req, httplib::Response& res);
    void apply(const httplib::Request& req, httplib::Response& res);
    void batch(const httplib::Request& req, httplib::Response& res);
    void begin(const httplib::Request& req, httplib::Response& res);
    void finish(const httplib::Request& req, httplib::Response& res, bool commit);
    void poolerList(const httplib::Request& req, httplib::Response& res);
    void token(const httplib::Request& req, httplib::Response& res);

    const PoolerConfig& FConfig;
    std::map<std::string, NamedPooler*> FPoolers;
    std::vector<std::string> FNames;
    std::unique_ptr<httplib::Server> FServer;
    std::unique_ptr<Authenticator> FAuth;
    std::unique_ptr<TransactionRegistry> FTransactions;
};

}  // namespace tervalis::server
