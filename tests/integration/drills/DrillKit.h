#pragma once

// What every drill speaks with: the statement request, a bounded wait, and raw HTTP over one
// loopback TCP connection (for what a well-behaved client library would never send).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "fixtures/PoolerProcess.h"
#include "protocol/Codec.h"

namespace tervalis::testing::drills {

inline std::string statementJson(const PoolerProcess& p, const std::string& sql,
                                 std::optional<std::string> handle = {})
{
    protocol::StatementRequest r;
    r.pooler = p.poolerName();
    r.sql = sql;
    r.handle = std::move(handle);
    return protocol::toJson(r);
}

// Polls `done` until it holds or `limit` passes; guards against a hang, never a timing check.
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// receiveBuffer > 0: the socket's receive buffer, set before connecting so the window follows it.
inline int connectTo(int port, int receiveBuffer = 0)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && receiveBuffer > 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("connect falhou");
    }
    timeval tv{30, 0}; // guards against a hang, never a timing check
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

inline bool sendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

inline std::string postHead(const std::string& path, const std::string& extra, std::size_t length)
{
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extra +
           "Content-Length: " + std::to_string(length) + "\r\n\r\n";
}

} // namespace tervalis::testing::drills
