#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tervalis::server {

// How a MariaDB client program reaches the database. An empty user is the operating-system user,
// which the managed server lets in through its socket without a password.
struct ClientAccount
{
    std::string socket;
    std::string host;
    unsigned port = 0;
    std::string user;
    std::string password;
};

// Runs one of MariaDB's client programs (mariadb-dump, mariadb) without a shell and with a clean
// environment. The account goes into a defaults file of mode 0600 in a private folder, never onto
// the command line (visible in ps) nor into the environment.
class ClientTool final
{
public:
    // names: candidates in order (e.g. {"mariadb-dump", "mysqldump"}); binDir empty = the usual places.
    ClientTool(const std::vector<std::string>& names, const std::filesystem::path& binDir,
               const ClientAccount& account);
    ~ClientTool(); // removes the private folder
    ClientTool(const ClientTool&) = delete;
    ClientTool& operator=(const ClientTool&) = delete;

    const std::filesystem::path& program() const { return FProgram; }

    // Runs the program with args. The child's standard output goes to onOutput, piece by piece
    // (or to /dev/null); its standard input comes from feed (called until it returns false; or
    // /dev/null). Throws std::runtime_error with the program's own error text when it fails.
    using Output = std::function<void(const char* data, std::size_t size)>;
    using Feed = std::function<bool(std::string& chunk)>;
    void run(const std::vector<std::string>& args, const Output& onOutput = {}, const Feed& feed = {});

    // The program's first output line for --version.
    std::string version();

private:
    std::filesystem::path FProgram;
    std::filesystem::path FDir;
    std::filesystem::path FDefaults;
};

// The operating-system user this process runs as.
std::string currentOsUser();

} // namespace tervalis::server
