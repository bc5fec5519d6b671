/*
 * Starts a haproxy child in TCP mode that forwards a loopback port to the server address the
 * caller gives, and stops it again. executable searches PATH and then the usual sbin folders. The
 * constructor writes a config into a fresh temporary folder, forks and execs haproxy with its
 * output going to a log there, then polls until the port accepts a connection, the child exits or
 * 10 s pass. stop, which the destructor also calls, ends the child and removes the folder, and
 * logTail supplies the end of the log for error messages.
 */
#include "HaproxyProcess.h"

#include "fixtures/Loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tervalis::bench {

namespace {

using namespace std::chrono_literals;

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // A completed connect is the readiness signal, and the socket is closed straight away.
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace

std::string HaproxyProcess::executable()
{
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream in(path);
        std::string folder;
        // Empty PATH entries are skipped, so they never resolve to the current folder.
        while (std::getline(in, folder, ':'))
            if (!folder.empty())
                folders.push_back(folder);
    }
    // Debian puts it in /usr/sbin, which a plain user's PATH often lacks.
    folders.insert(folders.end(), {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    for (const auto& folder : folders) {
        const std::string candidate = folder + "/haproxy";
        // The first executable found wins, with PATH ahead of the sbin fallbacks. An empty string
        // means none was found.
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

HaproxyProcess::HaproxyProcess(const std::string& program, const std::string& unixSocket)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-haproxy-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("haproxy: no temporary folder");
    FDir = pattern;
    // A port that is free now can still be taken before haproxy binds it. In that case the exit
    // check below reports it with the log.
    FPort = testing::freeLoopbackPort(); // haproxy binds it a moment later
    const std::string config = (FDir / "haproxy.cfg").string();
    {
        // TCP mode, no health checks, no logging: bytes passed through as they come.
        std::ofstream out(config);
        out << "global\n"
               "    maxconn 256\n"
               "defaults\n"
               "    mode tcp\n"
               "    timeout connect 5s\n"
               "    timeout client 10m\n"
               "    timeout server 10m\n"
               "listen mariadb\n"
               "    bind 127.0.0.1:"
            << FPort << "\n    server db " << unixSocket << "\n";
        if (!out) {
            std::filesystem::remove_all(FDir);
            throw std::runtime_error("haproxy: cannot write " + config);
        }
    }
    const std::string log = (FDir / "haproxy.log").string();
    FChild = ::fork();
    if (FChild < 0)
        throw std::runtime_error("haproxy: fork failed");
    if (FChild == 0) {
        // Goes with the benchmark however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The log is opened in the child so haproxy's stdout and stderr land where logTail reads.
        // -db keeps haproxy in the foreground, so this pid stays haproxy itself.
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execl(program.c_str(), program.c_str(), "-f", config.c_str(), "-db", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        int status = 0;
        // WNOHANG reaps the child if it has already exited. Clearing FChild keeps stop from
        // signalling that pid later.
        if (::waitpid(FChild, &status, WNOHANG) == FChild) {
            FChild = -1;
            const std::string tail = logTail();
            std::filesystem::remove_all(FDir);
            throw std::runtime_error("haproxy ended at start-up:\n" + tail);
        }
        if (accepts(FPort))
            return;
        if (std::chrono::steady_clock::now() >= until) {
            const std::string tail = logTail();
            stop();
            throw std::runtime_error("haproxy did not listen within 10 s:\n" + tail);
        }
        std::this_thread::sleep_for(20ms);
    }
}

HaproxyProcess::~HaproxyProcess()
{
    stop();
}

void HaproxyProcess::stop()
{
    // Only a live child is signalled: SIGTERM first, then SIGKILL if it has not exited after 5 s,
    // followed by a blocking wait that reaps it.
    if (FChild > 0) {
        ::kill(FChild, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (::waitpid(FChild, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= until) {
                ::kill(FChild, SIGKILL);
                ::waitpid(FChild, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        FChild = -1;
    }
    std::error_code ignored;
    // Errors are ignored, since stop runs again from the destructor, when the folder may already
    // be gone.
    std::filesystem::remove_all(FDir, ignored);
}

std::string HaproxyProcess::logTail() const
{
    std::ifstream in(FDir / "haproxy.log");
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // Keeps only the last 4,000 characters, so a long log still gives a readable exception
    // message.
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

} // namespace tervalis::bench
