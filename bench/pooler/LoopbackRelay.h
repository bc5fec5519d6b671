// Yardsticks for the pooler's added latency, measured in the benchmark's own run.
#pragma once

#include <sys/types.h>

#include <string>

namespace tervalis::bench {

// A byte-for-byte TCP relay in a process of its own, in front of the database's socket: the
// least any proxy process can add to a request on this machine (two more hand-overs between
// processes per round trip, no parsing at all).
class LoopbackRelay
{
public:
    explicit LoopbackRelay(std::string unixSocket);
    ~LoopbackRelay();
    int port() const { return FPort; }

private:
    void acceptLoop();
    static void pump(int client, int db);

    std::string FUnixSocket;
    int FListen = -1;
    int FPort = 0;
    pid_t FChild = -1;
};

// A bare one-byte TCP echo with another process on loopback: what one blocking round trip
// between two processes costs on this machine.
class LoopbackEcho
{
public:
    LoopbackEcho();
    ~LoopbackEcho();
    bool roundTrip();

private:
    int FSocket = -1;
    pid_t FChild = -1;
};

} // namespace tervalis::bench
