// HAProxy in TCP mode in front of the database: what a user would otherwise put before MariaDB,
// the yardstick for the latency a proxy process may add.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace tervalis::bench {

class HaproxyProcess
{
public:
    // The haproxy program on PATH or in the usual sbin folders; empty when it is not installed.
    static std::string executable();

    // Writes a minimal configuration to a temporary folder (one TCP listener on a free loopback
    // port, one server: the database's UNIX socket) and runs `haproxy -f <cfg> -db` as a child in
    // the foreground. Throws std::runtime_error with haproxy's own output when it does not serve.
    HaproxyProcess(const std::string& program, const std::string& unixSocket);
    ~HaproxyProcess(); // SIGTERM, bounded wait, SIGKILL; removes the temporary folder
    HaproxyProcess(const HaproxyProcess&) = delete;
    HaproxyProcess& operator=(const HaproxyProcess&) = delete;

    int port() const { return FPort; }

private:
    void stop();
    std::string logTail() const;

    std::filesystem::path FDir;
    int FPort = 0;
    pid_t FChild = -1;
};

} // namespace tervalis::bench
