/*
 * Runs a private MariaDB server for the pooler. Start-up resolves programs and paths, ends a
 * server left over on the same data folder, and initialises the folder once. It then launches
 * mariadbd on a Unix socket with networking off, waits for an admin connection, and creates the
 * application schema and account. After that a supervisor thread waits on the child and restarts
 * it with growing delays when it dies. Impl holds all state: FMutex guards FPid, FRunning,
 * FStopping and FSupervisorDone, and FCond wakes the supervisor's delay and stop's wait. Child
 * process groups are also kept in a fixed table, so an atexit hook or a fatal-signal handler can
 * send them SIGTERM.
 */
#include "ManagedDatabase.h"

#include <mysql.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ConnectionHandle.h"

namespace tervalis::server {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kSocketName = "mariadbd.sock";
constexpr const char* kPidName = "mariadbd.pid";
constexpr const char* kErrorLogName = "mariadbd.err";
constexpr const char* kInstallLogName = "install.log";
constexpr const char* kInitializedMarker = "tervalis-initialized";
// sockaddr_un holds 108 bytes including the terminating zero; keep a margin.
constexpr size_t kMaxSocketPath = 100;
// Bounds the wait after SIGTERM, here, in endLeftover and in stop; kKillTimeout bounds the wait
// after SIGKILL.
constexpr auto kShutdownTimeout = std::chrono::seconds(60);
constexpr auto kKillTimeout = std::chrono::seconds(10);

std::string osUserName()
{
    struct passwd pw
    {
    };
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(geteuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found)
        throw std::runtime_error("não foi possível obter o usuário do sistema operacional");
    return pw.pw_name;
}

// Both checks are needed: a directory also passes X_OK, and the regular-file test rules it out.
bool isExecutable(const fs::path& p)
{
    return access(p.c_str(), X_OK) == 0 && fs::is_regular_file(p);
}

// Unlike the client-side lookup, a given binDir is the only folder searched. Otherwise the PATH
// entries come first, then five fixed folders.
fs::path findProgram(const std::vector<std::string>& names, const fs::path& binDir)
{
    std::vector<fs::path> dirs;
    if (!binDir.empty()) {
        dirs.push_back(binDir);
    } else {
        if (const char* path = std::getenv("PATH")) {
            std::string all = path;
            size_t start = 0;
            // The loop runs while start <= size, so the piece after the last colon is taken. Empty
            // pieces, as in "/a::/b" or a trailing colon, are skipped because end equals start.
            // For "/x:/y" the result is /x then /y.
            while (start <= all.size()) {
                size_t end = all.find(':', start);
                if (end == std::string::npos)
                    end = all.size();
                if (end > start)
                    dirs.emplace_back(all.substr(start, end - start));
                start = end + 1;
            }
        }
        for (const char* d : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin", "/usr/libexec"})
            dirs.emplace_back(d);
    }
    for (const std::string& name : names)
        for (const fs::path& dir : dirs)
            if (isExecutable(dir / name))
                return dir / name;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    throw std::runtime_error("programa não encontrado: " + list +
                             (binDir.empty() ? std::string() : " em " + binDir.string()));
}

// For error texts: the log's error lines (the install tool buries them under advice text),
// then its last lines.
std::string tailOf(const fs::path& file, size_t maxLines = 25)
{
    // An unreadable log gives a placeholder text instead of throwing, since this only builds error
    // messages.
    std::ifstream in(file);
    if (!in)
        return "(sem registro em " + file.string() + ")";
    std::deque<std::string> lines;
    std::vector<std::string> errors;
    std::string line;
    while (std::getline(in, line)) {
        // The first 10 [ERROR] lines are kept, while the deque keeps a sliding window of the last
        // maxLines lines.
        if (line.find("[ERROR]") != std::string::npos && errors.size() < 10)
            errors.push_back(line);
        lines.push_back(line);
        if (lines.size() > maxLines)
            lines.pop_front();
    }
    std::string out;
    for (const std::string& l : errors)
        out += l + "\n";
    if (!errors.empty())
        out += "...\n";
    for (const std::string& l : lines)
        out += l + "\n";
    // When the file has no lines, errors is empty too, so an empty log gives only the placeholder.
    return lines.empty() ? "(registro vazio: " + file.string() + ")" : out;
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "código de saída " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "sinal " + std::to_string(WTERMSIG(status));
    // Neither exited nor signalled; the raw status is shown.
    return "estado " + std::to_string(status);
}

// Process groups of the children still running, for the exit paths that skip every destructor
// (a fatal signal, exit() from elsewhere). Plain atomics: read from a signal handler.
constexpr std::size_t kMaxGroups = 64;
// A slot holding 0 is free. When all 64 are taken, trackGroup does not record the new group.
std::atomic<pid_t> gGroups[kMaxGroups];

// kill with a negative pid signals the whole group, so children of the child get SIGTERM too.
void endAllGroups()
{
    for (auto& g : gGroups) {
        const pid_t pgid = g.load();
        if (pgid > 0)
            kill(-pgid, SIGTERM); // mariadbd shuts down cleanly on SIGTERM
    }
}

// Signals the groups, restores the default action and raises the signal again, so the process
// still ends as that signal would end it.
extern "C" void onFatalSignal(int sig)
{
    endAllGroups();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Runs once per process. It installs the handler only where the action is still the default, and
// registers endAllGroups for exit(). SA_NODEFER lets the raise inside the handler be delivered at
// once.
void watchExitPaths()
{
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit(endAllGroups);
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            struct sigaction sa
            {
            };
            struct sigaction old
            {
            };
            sigaction(sig, nullptr, &old);
            if (old.sa_handler != SIG_DFL)
                continue; // someone else (a sanitizer, a test runner) handles it
            sa.sa_handler = onFatalSignal;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESETHAND | SA_NODEFER;
            sigaction(sig, &sa, nullptr);
        }
    });
}

// Claims the first free slot by swapping 0 for pgid.
void trackGroup(pid_t pgid)
{
    for (auto& g : gGroups) {
        pid_t none = 0;
        if (g.compare_exchange_strong(none, pgid))
            return;
    }
}

// Frees the first slot holding pgid by swapping it back to 0.
void untrackGroup(pid_t pgid)
{
    for (auto& g : gGroups) {
        pid_t mine = pgid;
        if (g.compare_exchange_strong(mine, 0))
            return;
    }
}

// The child's environment: only what the database server needs, never the pooler's secrets.
std::vector<std::string> childEnvironment()
{
    // Only TZ and TMPDIR pass through from the pooler, and only when they are set.
    std::vector<std::string> env = {"PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
                                    "LC_ALL=C"};
    for (const char* name : {"TZ", "TMPDIR"})
        if (const char* v = std::getenv(name))
            env.push_back(std::string(name) + "=" + v);
    return env;
}

// fork/exec without a shell; the child gets its own process group (a Ctrl+C meant for the pooler
// must not kill the database before the pooler shuts it down), a clean environment, and dies with
// the pooler (parent-death signal: a pooler killed outright must not leave it running). Its
// output goes to outFile.
pid_t spawn(const std::vector<std::string>& args, const fs::path& outFile)
{
    // execve wants char*, but nothing writes through these pointers; args and env must outlive the
    // execve below.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const std::string out = outFile.string();
    int maxFd = 1024;
    struct rlimit rl
    {
    };
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        maxFd = static_cast<int>(std::min<rlim_t>(rl.rlim_cur, 65536));

    watchExitPaths();
    // Read before fork so the child can tell whether it has already been reparented.
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork falhou: ") + std::strerror(errno));
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        setpgid(0, 0);
        // Arms SIGTERM for parent death; if the parent had already died, the check below catches
        // it with exit 125.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(125); // the pooler died before the signal was armed
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        int in = open("/dev/null", O_RDONLY);
        // O_APPEND keeps earlier runs' output; stdout and stderr share this file.
        int log = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || log < 0)
            _exit(126);
        dup2(in, 0);
        dup2(log, 1);
        dup2(log, 2);
        for (int fd = 3; fd < maxFd; ++fd)
            close(fd);
        execve(argv[0], argv.data(), envp.data());
        // Codes 125, 126 and 127 mark parent gone, stream setup failed and exec failed,
        // respectively.
        _exit(127);
    }
    setpgid(pid, pid); // also from here, so the group exists before anyone signals it
    trackGroup(pid);
    return pid;
}

// Waits for a child until the deadline; true when it ended (status filled).
bool waitUntil(pid_t pid, Clock::time_point deadline, int& status)
{
    // Polls every 50 ms with WNOHANG until the child is reaped or the deadline passes; a reaped
    // child's group is untracked.
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            untrackGroup(pid);
            return true;
        }
        // waitpid failed for a reason other than EINTR, so the pid cannot be waited on. status is
        // set to 0, which callers read as a clean exit.
        if (r < 0 && errno != EINTR) {
            status = 0;
            untrackGroup(pid);
            return true; // not our child any more
        }
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// SIGTERM, then SIGKILL after a bound; always reaps.
void terminateChild(pid_t pid)
{
    // Signals only the pid, not its group: SIGTERM with up to 60 s to end, then SIGKILL with up to
    // 10 s.
    if (pid <= 0)
        return;
    int status = 0;
    kill(pid, SIGTERM);
    if (waitUntil(pid, Clock::now() + kShutdownTimeout, status))
        return;
    kill(pid, SIGKILL);
    waitUntil(pid, Clock::now() + kKillTimeout, status);
}

void checkIdentifier(const std::string& value, const char* what, const std::regex& allowed)
{
    // regex_match must match the whole string, not a part of it.
    if (!std::regex_match(value, allowed))
        throw std::runtime_error(std::string(what) + " inválido: " + value);
}

std::string escaped(MYSQL* conn, const std::string& value)
{
    // Twice the input plus one is the library's worst case, when every byte is escaped. The string
    // is then shrunk to the returned length: a'b (3 bytes) becomes a\'b (4 bytes).
    std::string out(value.size() * 2 + 1, '\0');
    unsigned long n =
        mysql_real_escape_string(conn, out.data(), value.data(), static_cast<unsigned long>(value.size()));
    out.resize(n);
    return out;
}

void run(MYSQL* conn, const std::string& sql, bool secret = false)
{
    if (mysql_real_query(conn, sql.data(), static_cast<unsigned long>(sql.size())) != 0) {
        std::string msg = mysql_error(conn);
        // Statements that carry the password are never echoed.
        throw std::runtime_error(secret ? "falha ao configurar a conta da aplicação: " + msg
                                        : msg + " em: " + sql);
    }
    // Any result set is fetched and freed so the connection is ready for the next statement.
    if (MYSQL_RES* res = mysql_store_result(conn))
        mysql_free_result(res);
}

} // namespace

// A nonzero override in MiB wins. Otherwise a quarter of memory, rounded down to whole MiB, is
// clamped to 128 MiB to 4 GiB. For 8 GiB this gives 2 GiB; for 32 GiB, 4 GiB; for 256 MiB, 64 MiB,
// raised to 128 MiB. Unknown memory (0) gives 128 MiB.
std::uint64_t bufferPoolBytes(std::uint64_t APhysicalBytes, unsigned AOverrideMb)
{
    constexpr std::uint64_t kMiB = 1024 * 1024;
    if (AOverrideMb != 0)
        return AOverrideMb * kMiB;
    const std::uint64_t share = APhysicalBytes / 4 / kMiB * kMiB;
    return std::clamp<std::uint64_t>(share, 128 * kMiB, 4096 * kMiB);
}

std::uint64_t machineMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Physical pages times page size, or 0 when either value is unavailable.
    std::uint64_t bytes = pages > 0 && pageSize > 0
                              ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
                              : 0;
    // In a container the group's limit is what the machine really is ("max" when there is none).
    std::ifstream limitFile("/sys/fs/cgroup/memory.max");
    std::string limit;
    // Only an all-digit value counts, so "max" or a missing file leaves the physical figure. A
    // group limit applies when it is smaller, or when the physical size is unknown: 32 GiB of
    // memory with 2147483648 in the file gives 2 GiB.
    if (limitFile >> limit && !limit.empty() &&
        std::all_of(limit.begin(), limit.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        const std::uint64_t group = std::stoull(limit);
        if (group > 0 && (bytes == 0 || group < bytes))
            bytes = group;
    }
    return bytes;
}

struct ManagedDatabase::Impl
{
    ManagedDatabaseOptions FOptions;
    fs::path FDataDir;
    fs::path FConfigFile;
    fs::path FServerBin;
    fs::path FInstallBin;
    std::string FOsUser;
    std::string FSocket;
    // Set only when the socket path inside the data folder is too long; the destructor removes it.
    fs::path FTempSocketDir;

    mutable std::mutex FMutex;
    std::condition_variable FCond;
    // The current mariadbd child, or 0 when none is running; read by supervise, stop and childPid
    // under FMutex.
    pid_t FPid = 0;
    bool FRunning = false;
    bool FStopping = false;
    // True whenever no supervisor thread is running; start sets it false as it starts the thread,
    // and supervise sets it true as it ends.
    bool FSupervisorDone = true;
    std::thread FSupervisor;

    fs::path errorLog() const { return FDataDir / kErrorLogName; }

    void resolvePaths()
    {
        if (FOptions.dataDir.empty())
            throw std::runtime_error("pasta de dados não informada");
        if (FOptions.configFile.empty() || !fs::is_regular_file(FOptions.configFile))
            throw std::runtime_error("arquivo de configuração não encontrado: " +
                                     FOptions.configFile.string());
        FDataDir = fs::absolute(FOptions.dataDir).lexically_normal();
        FConfigFile = fs::absolute(FOptions.configFile).lexically_normal();
        FServerBin = findProgram({"mariadbd", "mysqld"}, FOptions.binDir);
        FInstallBin = findProgram({"mariadb-install-db", "mysql_install_db"}, FOptions.binDir);
        FOsUser = osUserName();
        // Schema names allow only letters, digits and underscores, because bootstrap puts them
        // between backticks unescaped.
        static const std::regex schemaRe("[A-Za-z0-9_]{1,64}");
        static const std::regex userRe("[A-Za-z0-9_.-]{1,80}");
        checkIdentifier(FOptions.schema, "nome do banco de dados", schemaRe);
        checkIdentifier(FOptions.appUser, "usuário da aplicação", userRe);
        if (FOptions.appPassword.empty())
            throw std::runtime_error("a senha da conta da aplicação não pode ser vazia");
    }

    void prepareDataDir()
    {
        std::error_code ec;
        fs::create_directories(FDataDir, ec);
        if (ec)
            throw std::runtime_error("não foi possível criar " + FDataDir.string() + ": " + ec.message());
        // Owner-only access to the data folder; the error from this call is not checked.
        fs::permissions(FDataDir, fs::perms::owner_all, fs::perm_options::replace, ec);

        // A leftover server holding this folder must be gone before the install tool or a new
        // server touches it.
        endLeftover();
    }

    // A server left running by an earlier pooler of this data folder (one killed outright, say)
    // holds its files: it is shut down cleanly so this one can start; one already shutting down
    // (no socket) is waited for. Only a process proven to be ours is touched — named by our pid
    // file, running mariadbd on this very data folder; anything else is refused with a clear text.
    void endLeftover()
    {
        std::ifstream pidIn(FDataDir / kPidName);
        long other = 0;
        // No pid file, an unreadable one, our own pid, or a process already gone or a zombie:
        // nothing to end.
        if (!(pidIn >> other) || other <= 0 || other == getpid() ||
            !aliveNotZombie(static_cast<pid_t>(other)))
            return;
        const std::vector<std::string> args = commandLine(static_cast<pid_t>(other));
        if (args.empty())
            return;
        const std::string program = fs::path(args[0]).filename().string();
        if (program != "mariadbd" && program != "mysqld")
            return; // the pid was reused by something else: the pid file is stale
        auto has = [&](const std::string& arg) {
            return std::find(args.begin(), args.end(), arg) != args.end();
        };
        std::string socket;
        // The last --socket= argument wins, as it would on the server's command line.
        for (const std::string& a : args)
            if (a.rfind("--socket=", 0) == 0)
                socket = a.substr(9);
        auto socketOk = [&] {
            struct stat st
            {
            };
            return !socket.empty() && ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        };
        const std::string who =
            "outro mariadbd (pid " + std::to_string(other) + ") já usa a pasta " + FDataDir.string();
        // A mariadbd with this pid but another data folder or pid file belongs to something else,
        // so it is refused rather than signalled.
        if (!has("--datadir=" + FDataDir.string()) || !has("--pid-file=" + (FDataDir / kPidName).string()))
            throw std::runtime_error(who);
        const pid_t pid = static_cast<pid_t>(other);
        // Ends by itself, or (untilSocket) shows its socket: true when it ended.
        auto gone = [&](Clock::time_point deadline, bool untilSocket = false) {
            while (Clock::now() < deadline) {
                if (!aliveNotZombie(pid))
                    return true;
                if (untilSocket && socketOk())
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return !aliveNotZombie(pid);
        };
        if (!socketOk()) {
            // Ours without its socket: shutting down (the socket goes first; the server of a killed
            // pooler is sent SIGTERM at once), or still starting. It is waited for, not refused.
            std::fprintf(stderr, "tervalis-pooler: %s, sem socket; esperando que termine\n", who.c_str());
            // Returns when it ended. A false result means either its socket appeared or the
            // deadline passed, and the next check tells them apart.
            if (gone(Clock::now() + kShutdownTimeout, true))
                return;
            // The socket appeared, so the server finished starting; control falls through to the
            // clean SIGTERM shutdown below.
            if (!socketOk())
                throw std::runtime_error(who + " e não terminou");
        }
        std::fprintf(stderr, "tervalis-pooler: %s, deixado por um pooler anterior; encerrando-o\n",
                     who.c_str());
        kill(pid, SIGTERM);
        if (gone(Clock::now() + kShutdownTimeout))
            return;
        kill(pid, SIGKILL);
        if (!gone(Clock::now() + kKillTimeout))
            throw std::runtime_error(who + " e não terminou");
    }

    // kill with signal 0 only tests whether the pid exists. In /proc/<pid>/stat the state letter
    // follows the ") " that closes the command name. rfind is used because the name itself may
    // contain ')'. For "123 (mariadbd) Z ..." the letter is Z and the result is false. An
    // unreadable stat counts as alive.
    static bool aliveNotZombie(pid_t pid)
    {
        if (kill(pid, 0) != 0)
            return false;
        // An ended process whose parent has not reaped it still answers kill(0).
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = content.rfind(')');
        return close == std::string::npos || close + 2 >= content.size() || content[close + 2] != 'Z';
    }

    // The cmdline file separates arguments with NUL bytes. The final NUL adds no empty argument,
    // because the loop stops when start reaches the size: "a\0b\0" gives {a, b}. An unreadable
    // file gives an empty list.
    static std::vector<std::string> commandLine(pid_t pid)
    {
        std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
        std::string raw((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        std::size_t start = 0;
        while (start < raw.size()) {
            std::size_t end = raw.find('\0', start);
            if (end == std::string::npos)
                end = raw.size();
            args.push_back(raw.substr(start, end - start));
            start = end + 1;
        }
        return args;
    }

    void chooseSocket()
    {
        fs::path inside = FDataDir / kSocketName;
        // kMaxSocketPath keeps the path inside the sockaddr_un limit; a longer data folder path
        // moves the socket into a temporary folder.
        if (inside.string().size() <= kMaxSocketPath) {
            FSocket = inside.string();
            return;
        }
        // The temporary folder is made once and reused by later starts.
        if (FTempSocketDir.empty()) {
            std::string tmpl = "/tmp/tervalis-db-XXXXXX";
            if (!mkdtemp(tmpl.data()))
                throw std::runtime_error(std::string("não foi possível criar a pasta do socket: ") +
                                         std::strerror(errno));
            FTempSocketDir = tmpl;
        }
        FSocket = (FTempSocketDir / kSocketName).string();
    }

    void initialiseIfNeeded()
    {
        // The marker is written only after a successful install, so a failed or interrupted
        // install runs again on the next start.
        if (fs::exists(FDataDir / kInitializedMarker))
            return;
        std::vector<std::string> args = {FInstallBin.string(),
                                         "--defaults-file=" + FConfigFile.string(),
                                         "--datadir=" + FDataDir.string(),
                                         "--auth-root-authentication-method=socket",
                                         "--auth-root-socket-user=" + FOsUser,
                                         "--skip-test-db"};
        // mariadbd refuses to run as root unless given --user=root.
        if (geteuid() == 0)
            args.push_back("--user=root");
        const fs::path log = FDataDir / kInstallLogName;
        pid_t pid = spawn(args, log);
        int status = 0;
        // The install gets twice the start timeout, at least 2 s: a start timeout of 30 gives 60
        // s.
        const int timeout = std::max(FOptions.startTimeoutSeconds, 1) * 2;
        if (!waitUntil(pid, Clock::now() + std::chrono::seconds(timeout), status)) {
            kill(pid, SIGKILL);
            waitUntil(pid, Clock::now() + kKillTimeout, status);
            throw std::runtime_error("mariadb-install-db não terminou em " + std::to_string(timeout) +
                                     " s:\n" + tailOf(log));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("mariadb-install-db falhou (" + describeStatus(status) + "):\n" +
                                     tailOf(log));
        std::ofstream(FDataDir / kInitializedMarker) << "initialised\n";
    }

    // FPid is set under the mutex, so supervise, stop and childPid see the new child.
    // --skip-networking leaves the socket as the only way in.
    pid_t launchServer()
    {
        std::vector<std::string> args = {
            FServerBin.string(),
            "--defaults-file=" + FConfigFile.string(),
            "--datadir=" + FDataDir.string(),
            "--socket=" + FSocket,
            "--pid-file=" + (FDataDir / kPidName).string(),
            "--log-error=" + errorLog().string(),
            "--skip-networking",
            "--innodb-buffer-pool-size=" +
                std::to_string(bufferPoolBytes(machineMemoryBytes(), FOptions.bufferPoolMb))};
        if (geteuid() == 0)
            args.push_back("--user=root");
        std::lock_guard<std::mutex> lock(FMutex);
        FPid = spawn(args, FDataDir / "mariadbd.out");
        return FPid;
    }

    // Tries one connection with a 2 s connect timeout, as the OS user with no password over the
    // socket, which is how the install step set up root. On failure it fills error and returns
    // null.
    MYSQL* tryConnectAdmin(std::string& error) const
    {
        MYSQL* conn = newConnectionHandle();
        if (!conn) {
            error = "mysql_init falhou";
            return nullptr;
        }
        unsigned int timeout = 2;
        mysql_options(conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        // The root account is reachable only through the socket, as the operating-system user.
        if (!mysql_real_connect(conn, nullptr, FOsUser.c_str(), nullptr, nullptr, 0, FSocket.c_str(), 0)) {
            error = mysql_error(conn);
            mysql_close(conn);
            return nullptr;
        }
        return conn;
    }

    // Waits until the child answers; the caller owns the returned connection.
    MYSQL* waitReady(pid_t pid)
    {
        const int seconds = std::max(FOptions.startTimeoutSeconds, 1);
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        std::string lastError;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(FMutex);
                if (FStopping)
                    throw std::runtime_error("parada pedida durante a partida");
            }
            int status = 0;
            // This waitpid reaps the child, so FPid is cleared here to keep other code from
            // waiting on a reaped pid.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                untrackGroup(pid);
                std::lock_guard<std::mutex> lock(FMutex);
                if (FPid == pid)
                    FPid = 0;
                throw std::runtime_error("mariadbd terminou durante a partida (" + describeStatus(status) +
                                         "):\n" + tailOf(errorLog()));
            }
            if (MYSQL* conn = tryConnectAdmin(lastError))
                return conn;
            if (Clock::now() >= deadline)
                throw std::runtime_error("mariadbd não respondeu em " + std::to_string(seconds) + " s (" +
                                         lastError + "):\n" + tailOf(errorLog()));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    void bootstrap(MYSQL* conn)
    {
        const std::string& schema = FOptions.schema;
        const std::string account = "'" + escaped(conn, FOptions.appUser) + "'@'localhost'";
        const std::string password = "'" + escaped(conn, FOptions.appPassword) + "'";
        // The schema is put between backticks unescaped; this depends on resolvePaths having
        // checked it against its pattern, which has no backtick.
        run(conn, "CREATE DATABASE IF NOT EXISTS `" + schema + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin");
        // The passwords are escaped with the connection's character set, which is why escaping
        // needs a live connection.
        run(conn, "CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + password, true);
        // The password follows the pooler's settings when they change.
        run(conn, "ALTER USER " + account + " IDENTIFIED BY " + password, true);
        run(conn, "GRANT ALL PRIVILEGES ON `" + schema + "`.* TO " + account);
        // No anonymous accounts.
        static const std::string anonymous = "SELECT Host FROM mysql.global_priv WHERE User = ''";
        std::vector<std::string> hosts;
        // Errors from this query are ignored. The host names are collected and the result freed
        // before any DROP, because the connection cannot run a new statement while a result is
        // open.
        if (mysql_real_query(conn, anonymous.data(), static_cast<unsigned long>(anonymous.size())) == 0) {
            if (MYSQL_RES* res = mysql_store_result(conn)) {
                while (MYSQL_ROW row = mysql_fetch_row(res))
                    if (row[0])
                        hosts.emplace_back(row[0]);
                mysql_free_result(res);
            }
        }
        for (const std::string& host : hosts)
            run(conn, "DROP USER IF EXISTS ''@'" + escaped(conn, host) + "'");
    }

    // Blocks in waitpid on the current child, clears the running state, then leaves if a stop was
    // requested. Otherwise it relaunches until a server answers or a stop is requested. Delays
    // between failed tries start at 1 s and double up to 30 s: 1, 2, 4, 8, 16, 30, 30.
    void supervise()
    {
        for (;;) {
            pid_t pid;
            {
                std::lock_guard<std::mutex> lock(FMutex);
                pid = FPid;
            }
            int status = 0;
            if (pid > 0) {
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                untrackGroup(pid);
            }
            // Built before the relaunch so the restart report names the old pid and how it ended;
            // with no child, pid is 0 and status reads as exit code 0.
            std::string what = "mariadbd (pid " + std::to_string(pid) + ") terminou inesperadamente (" +
                               describeStatus(status) + ")";
            {
                std::lock_guard<std::mutex> lock(FMutex);
                FRunning = false;
                FPid = 0;
                if (FStopping)
                    break;
            }
            auto backoff = std::chrono::seconds(1);
            for (;;) {
                try {
                    pid_t fresh = launchServer();
                    MYSQL* conn = nullptr;
                    try {
                        conn = waitReady(fresh);
                    } catch (...) {
                        // A child that did not become ready is ended and reaped before the next
                        // try.
                        terminateChild(fresh);
                        std::lock_guard<std::mutex> lock(FMutex);
                        if (FPid == fresh)
                            FPid = 0;
                        throw;
                    }
                    mysql_close(conn);
                    {
                        std::lock_guard<std::mutex> lock(FMutex);
                        FRunning = true;
                    }
                    // onRestart is called on this supervisor thread, without FMutex held.
                    if (FOptions.onRestart) {
                        try {
                            FOptions.onRestart(what + "; reiniciado (pid " + std::to_string(fresh) + ")");
                        } catch (...) {
                            // A failing observer must not stop the supervision.
                        }
                    }
                    break;
                } catch (const std::exception&) {
                    std::unique_lock<std::mutex> lock(FMutex);
                    if (FStopping)
                        break;
                    // The wait ends early when stop sets FStopping and notifies FCond.
                    FCond.wait_for(lock, backoff, [this] { return FStopping; });
                    if (FStopping)
                        break;
                    backoff = std::min(backoff * 2, std::chrono::seconds(30));
                }
            }
            std::lock_guard<std::mutex> lock(FMutex);
            // The relaunch loop also exits on a stop request with FRunning still false, so either
            // condition ends supervision.
            if (FStopping || !FRunning)
                break;
        }
        // stop waits on this flag to decide between joining and escalating to SIGKILL.
        std::lock_guard<std::mutex> lock(FMutex);
        FSupervisorDone = true;
        FCond.notify_all();
    }

    void start()
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            // A second start while running, or while a supervisor thread is still alive, returns
            // quietly.
            if (FRunning || !FSupervisorDone)
                return;
            FStopping = false;
        }
        resolvePaths();
        prepareDataDir();
        initialiseIfNeeded();
        chooseSocket();
        pid_t pid = launchServer();
        MYSQL* conn = nullptr;
        try {
            conn = waitReady(pid);
            bootstrap(conn);
            mysql_close(conn);
        } catch (...) {
            if (conn)
                mysql_close(conn);
            terminateChild(pid);
            std::lock_guard<std::mutex> lock(FMutex);
            FPid = 0;
            throw;
        }
        std::lock_guard<std::mutex> lock(FMutex);
        FRunning = true;
        FSupervisorDone = false;
        // The thread starts while FMutex is held, so its first read of FPid waits until start has
        // released the lock.
        FSupervisor = std::thread([this] { supervise(); });
    }

    void stop()
    {
        std::unique_lock<std::mutex> lock(FMutex);
        // Nothing to stop: only a supervisor that already ended needs joining.
        if (FSupervisorDone && FPid == 0) {
            if (FSupervisor.joinable()) {
                lock.unlock();
                FSupervisor.join();
            }
            return;
        }
        FStopping = true;
        pid_t pid = FPid;
        // Wakes a supervisor sleeping between relaunch tries. SIGTERM then ends its blocking
        // waitpid, and it sees FStopping and exits.
        FCond.notify_all();
        if (pid > 0)
            kill(pid, SIGTERM); // mariadbd shuts down cleanly on SIGTERM
        // The supervisor gets up to 60 s to see the child end. After that the current child gets
        // SIGKILL and the wait is up to 10 s more.
        if (!FCond.wait_for(lock, kShutdownTimeout, [this] { return FSupervisorDone; })) {
            pid = FPid;
            if (pid > 0)
                kill(pid, SIGKILL);
            FCond.wait_for(lock, kKillTimeout, [this] { return FSupervisorDone; });
        }
        const bool done = FSupervisorDone;
        lock.unlock();
        if (FSupervisor.joinable()) {
            if (done)
                FSupervisor.join();
            else
                FSupervisor.detach(); // cannot happen short of a hung waitpid; never block forever
        }
        // Both flags are reset so a later start can run again.
        lock.lock();
        FRunning = false;
        FStopping = false;
    }
};

ManagedDatabase::ManagedDatabase(ManagedDatabaseOptions options) : FImpl(std::make_unique<Impl>())
{
    FImpl->FOptions = std::move(options);
}

ManagedDatabase::~ManagedDatabase()
{
    // stop may throw, and a destructor must not; failures are swallowed.
    try {
        FImpl->stop();
    } catch (...) {
    }
    if (!FImpl->FTempSocketDir.empty()) {
        std::error_code ec;
        fs::remove_all(FImpl->FTempSocketDir, ec);
    }
}

void ManagedDatabase::start()
{
    try {
        FImpl->start();
    } catch (const std::exception& e) {
        // Every start error is prefixed with the same label.
        throw std::runtime_error(std::string("Banco de dados local: ") + e.what());
    }
}

void ManagedDatabase::stop()
{
    FImpl->stop();
}

bool ManagedDatabase::isRunning() const
{
    std::lock_guard<std::mutex> lock(FImpl->FMutex);
    return FImpl->FRunning;
}

std::string ManagedDatabase::socketPath() const
{
    // Read without the mutex; empty until the first start chooses the socket.
    return FImpl->FSocket;
}

const ManagedDatabaseOptions& ManagedDatabase::options() const
{
    return FImpl->FOptions;
}

int ManagedDatabase::childPid() const
{
    std::lock_guard<std::mutex> lock(FImpl->FMutex);
    // 0 while no child is running.
    return static_cast<int>(FImpl->FPid);
}

std::filesystem::path ManagedDatabase::errorLogPath() const
{
    return FImpl->errorLog();
}

} // namespace tervalis::server
