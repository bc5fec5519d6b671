/*
 * Runs a MariaDB client program as a child process, with its connection account kept in an option
 * file rather than on the command line or in the environment. The constructor finds the program,
 * makes a private temporary folder and writes a 0600 option file there. run forks and execs the
 * program with a fixed environment, sends its standard output to the caller and writes the
 * caller's chunks to its standard input. The child's stderr goes to a file in the same folder, and
 * its tail becomes the exception text when the program fails. The destructor deletes the folder,
 * so the object must outlive every run call.
 */
#include "ClientTool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tervalis::server {

namespace {

namespace fs = std::filesystem;

// A child sees only this: no MYSQL_PWD, no HOME with a ~/.my.cnf, none of the pooler's secrets.
const char* const kCleanEnvironment[] = {"PATH=/usr/local/bin:/usr/bin:/bin", "LANG=C.UTF-8",
                                         "LC_ALL=C.UTF-8", nullptr};

// Each name is tried against every folder before the next name: binDir first when given, then four
// fixed system folders. The earliest name in the list therefore wins, even over a later name that
// sits in binDir. For example, with {"mariadb-dump", "mysqldump"}, mysqldump in binDir and
// mariadb-dump only in /usr/bin, the result is /usr/bin/mariadb-dump.
fs::path findProgram(const std::vector<std::string>& names, const fs::path& binDir)
{
    std::vector<fs::path> dirs;
    if (!binDir.empty())
        dirs.push_back(binDir);
    for (const char* d : {"/usr/bin", "/usr/local/bin", "/usr/sbin", "/usr/local/sbin"})
        dirs.emplace_back(d);
    for (const std::string& name : names)
        for (const fs::path& dir : dirs)
            if (access((dir / name).c_str(), X_OK) == 0)
                return dir / name;
    // Nothing matched, so the error lists every candidate, comma-separated.
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    throw std::runtime_error("programa não encontrado: " + list);
}

// Option-file value in double quotes; the file format knows \\ and \" escapes.
std::string quoted(const std::string& value)
{
    std::string out = "\"";
    for (char c : value) {
        // A backslash or double quote gets a leading backslash, so the value ab"c is written as
        // "ab\"c".
        if (c == '\\' || c == '"')
            out += '\\';
        // A line break would end the option line early and leave the rest as a new line of the
        // file, so such values are refused rather than escaped.
        if (c == '\n' || c == '\r')
            throw std::runtime_error("valor com quebra de linha não cabe no arquivo de opções");
        out += c;
    }
    return out + "\"";
}

// write may accept fewer bytes than asked, so this loops until everything is written. EINTR
// retries; any other error throws. With 10 bytes and 6 written, data moves on by 6 and 4 bytes go
// in the next pass.
void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("falha ao escrever: ") + std::strerror(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Used for the child's stderr text in error messages; a missing file gives an empty string. Past
// the limit only the tail is kept: 5000 bytes become "..." plus the last 4000. Trailing line ends
// are trimmed.
std::string readSmallFile(const fs::path& file, std::size_t limit = 4000)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > limit)
        text = "..." + text.substr(text.size() - limit);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

// Looks up the effective user id with the reentrant call and a 16 KiB buffer; a lookup error or a
// missing entry throws. The name is copied into the returned string before the buffer is freed.
std::string currentOsUser()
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

ClientTool::ClientTool(const std::vector<std::string>& names, const fs::path& binDir,
                       const ClientAccount& account)
    : FProgram(findProgram(names, binDir))
{
    // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a mutable string.
    std::string tmpl = (fs::temp_directory_path() / "tervalis-tool-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error(std::string("não foi possível criar a pasta temporária: ") +
                                 std::strerror(errno));
    FDir = tmpl; // mkdtemp makes it 0700
    FDefaults = FDir / "client.cnf";
    std::ostringstream cnf;
    cnf << "[client]\n";
    // An empty account user falls back to the name of the user this process runs as.
    cnf << "user=" << quoted(account.user.empty() ? currentOsUser() : account.user) << "\n";
    // Without a password no password line is written at all.
    if (!account.password.empty())
        cnf << "password=" << quoted(account.password) << "\n";
    // A socket takes precedence over host and port, and the protocol line pins the client to that
    // transport.
    if (!account.socket.empty())
        cnf << "socket=" << quoted(account.socket) << "\nprotocol=socket\n";
    else
        cnf << "host=" << quoted(account.host) << "\nport=" << account.port << "\nprotocol=tcp\n";
    cnf << "default-character-set=utf8mb4\n";
    const std::string text = cnf.str();
    // O_EXCL refuses a file that already exists, mode 0600 keeps the account readable by this user
    // only, and O_CLOEXEC keeps this descriptor out of any child.
    const int fd = ::open(FDefaults.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A constructor that throws never runs the destructor, so the new folder is removed here
    // before throwing.
    if (fd < 0) {
        std::error_code ec;
        fs::remove_all(FDir, ec);
        throw std::runtime_error("não foi possível criar o arquivo de opções do cliente: " +
                                 std::string(std::strerror(errno)));
    }
    try {
        writeAll(fd, text.data(), text.size());
    } catch (...) {
        ::close(fd);
        std::error_code ec;
        fs::remove_all(FDir, ec);
        throw;
    }
    ::close(fd);
}

// Removes the folder, the option file and any stderr file; errors are ignored so the destructor
// cannot throw.
ClientTool::~ClientTool()
{
    std::error_code ec;
    fs::remove_all(FDir, ec);
}

void ClientTool::run(const std::vector<std::string>& args, const Output& onOutput, const Feed& feed)
{
    // --defaults-file must come first: then no other option file is read.
    std::vector<std::string> all = {FProgram.string(), "--defaults-file=" + FDefaults.string()};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of all, so all must stay alive and unchanged until execve.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Every run reuses this one file; the child truncates it, so it holds only the current run's
    // stderr.
    const std::string errFile = (FDir / "stderr.txt").string();
    int outPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    // Pipes exist only for the callbacks given. Their ends are close-on-exec, and the copies dup2
    // makes on 0 and 1 are not, so only those reach the program.
    if ((onOutput && pipe2(outPipe, O_CLOEXEC) != 0) || (feed && pipe2(inPipe, O_CLOEXEC) != 0))
        throw std::runtime_error(std::string("pipe falhou: ") + std::strerror(errno));
    if (feed)
        signal(SIGPIPE, SIG_IGN); // a client that dies early must not take this process with it
    // Upper bound for the child's descriptor sweep: the soft limit capped at 65536, or 1024 when
    // the limit is unlimited or unknown. It is computed before fork so the child makes no extra
    // calls.
    int maxFd = 1024;
    struct rlimit rl
    {
    };
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        maxFd = static_cast<int>(std::min<rlim_t>(rl.rlim_cur, 65536));

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork falhou: ") + std::strerror(errno));
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        sigset_t none;
        // The child inherits the parent's signal mask and dispositions; both are reset so the
        // program starts with defaults.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        const int devNull = open("/dev/null", O_RDWR);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 marks a failure to open the child's standard streams.
        if (devNull < 0 || err < 0)
            _exit(126);
        dup2(feed ? inPipe[0] : devNull, 0);
        dup2(onOutput ? outPipe[1] : devNull, 1);
        dup2(err, 2);
        // Closes every other inherited descriptor, including the original pipe ends, devNull and
        // err after they were copied onto 0 to 2.
        for (int fd = 3; fd < maxFd; ++fd)
            close(fd);
        execve(argv[0], argv.data(), const_cast<char* const*>(kCleanEnvironment));
        // Reached only when execve fails; the parent turns 127 into a cannot-run message.
        _exit(127);
    }

    std::string failure;
    if (onOutput) {
        close(outPipe[1]);
        std::vector<char> buffer(256 * 1024);
        for (;;) {
            const ssize_t n = ::read(outPipe[0], buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            // End of file (0) or any error other than EINTR ends the reading.
            if (n <= 0)
                break;
            // After the first callback exception the child gets SIGTERM, and the rest of its
            // output is still read and dropped until end of file.
            if (failure.empty()) {
                try {
                    onOutput(buffer.data(), static_cast<std::size_t>(n));
                } catch (const std::exception& e) {
                    failure = e.what();
                    kill(pid, SIGTERM);
                }
            }
        }
        close(outPipe[0]);
    }
    if (feed) {
        close(inPipe[0]);
        std::string chunk;
        try {
            // feed fills chunk and returns true to have it sent. chunk is cleared after each
            // write, so feed starts each call with an empty string.
            while (feed(chunk)) {
                writeAll(inPipe[1], chunk.data(), chunk.size());
                chunk.clear();
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Closing the write end gives the child end of file on its standard input.
        close(inPipe[1]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string name = FProgram.filename().string();
    // A nonzero exit or a signal throws. The message holds the program name, the exit code or
    // signal number, the stderr tail, and any callback failure after "; ".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string detail = readSmallFile(errFile);
        // Exit 127 comes from a failed execve in the child, so the stderr file has nothing useful
        // and the program path is reported instead.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            detail = "não foi possível executar " + FProgram.string();
        throw std::runtime_error(name + " falhou" +
                                 (WIFEXITED(status) ? " (código " + std::to_string(WEXITSTATUS(status)) + ")"
                                                    : " (sinal " + std::to_string(WTERMSIG(status)) + ")") +
                                 (detail.empty() ? std::string() : ": " + detail) +
                                 (failure.empty() ? std::string() : "; " + failure));
    }
    // A clean exit after a callback failure still throws, with only the callback's text.
    if (!failure.empty())
        throw std::runtime_error(failure);
}

// Collects all output and keeps the text before the first newline. With no newline, find returns
// npos and the whole text is kept.
std::string ClientTool::version()
{
    std::string out;
    run({"--version"}, [&out](const char* d, std::size_t n) { out.append(d, n); });
    out = out.substr(0, out.find('\n'));
    return out;
}

} // namespace tervalis::server
