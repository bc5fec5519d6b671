/*
 * Runs two forked helper processes on loopback TCP that serve as latency yardsticks: a relay that
 * copies bytes both ways between each accepted client and a UNIX-socket server, and an echo that
 * answers one connection byte for byte. Both bind and listen before forking, so the parent knows
 * the kernel-chosen port and a connect succeeds even before the child reaches accept. The relay
 * child runs acceptLoop with one detached pump thread per connection until the destructor kills
 * it. The echo child exits once its single client closes, which the echo destructor causes before
 * it waits.
 */
#include "LoopbackRelay.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tervalis::bench {

namespace {

int listenLoopback(int& port)
{
    // The address is value-initialised, so sin_port is 0 and the kernel picks a free port;
    // getsockname then reads it back into `a`.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        throw std::runtime_error("relay: listen failed");
    port = ntohs(a.sin_port);
    return fd;
}

void noDelay(int fd)
{
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool writeAll(int fd, const char* p, ssize_t n)
{
    while (n > 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error return instead of a SIGPIPE
        // that would end the process; a return of 0 is also treated as failure.
        const ssize_t w = ::send(fd, p, static_cast<std::size_t>(n), MSG_NOSIGNAL);
        if (w <= 0)
            return false;
        p += w;
        n -= w;
    }
    return true;
}

} // namespace

LoopbackRelay::LoopbackRelay(std::string unixSocket) : FUnixSocket(std::move(unixSocket))
{
    FListen = listenLoopback(FPort);
    // Its own process, as a proxy is: a hand-over between processes costs more than between
    // threads of one process.
    FChild = ::fork();
    if (FChild < 0)
        throw std::runtime_error("relay: fork failed");
    // The child never returns from the constructor: it serves until killed, and _exit skips the
    // atexit handlers and static destructors of the copied parent state.
    if (FChild == 0) {
        acceptLoop();
        ::_exit(0);
    }
    ::close(FListen);
}

LoopbackRelay::~LoopbackRelay()
{
    ::kill(FChild, SIGKILL);
    ::waitpid(FChild, nullptr, 0);
}

void LoopbackRelay::acceptLoop()
{
    for (;;) {
        const int client = ::accept(FListen, nullptr, nullptr);
        if (client < 0)
            return;
        noDelay(client);
        const int db = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un u{};
        u.sun_family = AF_UNIX;
        // Copies at most size-1 bytes, so the zero left by value-initialisation always terminates
        // the path; a longer path is cut short.
        std::strncpy(u.sun_path, FUnixSocket.c_str(), sizeof u.sun_path - 1);
        if (db < 0 || ::connect(db, reinterpret_cast<sockaddr*>(&u), sizeof u) != 0) {
            ::close(client);
            if (db >= 0)
                ::close(db);
            continue;
        }
        // Detached, so the accept loop goes on at once; the threads end with the process when the
        // destructor sends SIGKILL.
        std::thread(pump, client, db).detach();
    }
}

// One thread per connection, both directions: as a small proxy would do it.
void LoopbackRelay::pump(int client, int db)
{
    pollfd fds[2] = {{client, POLLIN, 0}, {db, POLLIN, 0}};
    char buf[64 * 1024];
    for (;;) {
        if (::poll(fds, 2, -1) <= 0)
            break;
        bool ok = true;
        for (int i = 0; i < 2 && ok; ++i) {
            // POLLHUP and POLLERR also lead to recv, which then returns 0 or -1 and so ends this
            // pump.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(fds[i].fd, buf, sizeof buf, 0);
            // Whatever arrives on one side is written whole to the other (index 1 - i) before
            // polling again.
            ok = n > 0 && writeAll(fds[1 - i].fd, buf, n);
        }
        if (!ok)
            break;
    }
    ::close(client);
    ::close(db);
}

LoopbackEcho::LoopbackEcho()
{
    int port = 0;
    const int listening = listenLoopback(port);
    // Its own process too, so one round trip here is the unit the relay and the pooler pay.
    FChild = ::fork();
    if (FChild < 0)
        throw std::runtime_error("echo: fork failed");
    if (FChild == 0) {
        // Only one connection is ever accepted; the child echoes on it until the peer closes, then
        // exits.
        const int c = ::accept(listening, nullptr, nullptr);
        if (c >= 0) {
            noDelay(c);
            char b[16];
            ssize_t n;
            while ((n = ::recv(c, b, sizeof b, 0)) > 0)
                writeAll(c, b, n);
        }
        ::_exit(0);
    }
    ::close(listening);
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // Succeeds without waiting for the child, since the listening socket already queues the
    // connection.
    if (::connect(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        throw std::runtime_error("echo: connect failed");
    noDelay(FSocket);
}

// Closing first makes the child's recv return 0 so it exits; otherwise waitpid would block
// forever.
LoopbackEcho::~LoopbackEcho()
{
    ::close(FSocket);
    ::waitpid(FChild, nullptr, 0);
}

bool LoopbackEcho::roundTrip()
{
    char b = 'x';
    return writeAll(FSocket, &b, 1) && ::recv(FSocket, &b, 1, 0) == 1;
}

} // namespace tervalis::bench
