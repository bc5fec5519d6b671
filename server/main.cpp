// tervalis-pooler: the laboratory's remote SQL pooler.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "auth/Auth.h"
#include "config/PoolerConfig.h"
#include "http/HttpServer.h"
#include "managed/Restore.h"
#include "pool/NamedPooler.h"

namespace {

// Self-pipe: the signal handler writes one byte to the write end, and the waiter thread in main
// blocks reading the read end and then stops the server outside signal context.
int gSignalPipe[2] = {-1, -1};

extern "C" void onSignal(int)
{
    const char c = 1;
    // The result is discarded: a handler has nothing useful to do about a failed write.
    [[maybe_unused]] auto n = write(gSignalPipe[1], &c, 1);
}

void usage()
{
    std::cerr
        << "uso: tervalis-pooler [--config pooler.ini] [--ready-file ARQUIVO]\n"
           "     tervalis-pooler --hash-password   (lê a senha da entrada padrão, escreve o hash argon2id)\n"
           "     tervalis-pooler --restore CÓPIA [--pooler NOME] --config pooler.ini\n"
           "                     (restaura uma cópia de segurança na pasta de dados do banco local parado)\n";
}

int hashPasswordCommand()
{
    std::string password;
    std::getline(std::cin, password);
    // Drops a trailing carriage return, so a password piped with CRLF line endings hashes the same
    // as one with LF.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    if (password.empty()) {
        std::cerr << "senha vazia\n";
        return 1;
    }
    std::cout << tervalis::server::hashPassword(password) << std::endl;
    return 0;
}

int restoreCommand(const tervalis::server::PoolerConfig& config, const std::string& backup,
                   const std::string& poolerName)
{
    using namespace tervalis::server;
    const PoolerSettings* target = nullptr;
    for (const auto& p : config.poolers) {
        // With --pooler the entry is chosen by name. Without it, only managed poolers are
        // candidates, and finding a second one is an error (exit 2).
        if (!poolerName.empty() ? p.name == poolerName : p.managed()) {
            if (target && poolerName.empty()) {
                std::cerr << "tervalis-pooler: há mais de um banco local; escolha com --pooler NOME\n";
                return 2;
            }
            target = &p;
        }
    }
    // A named pooler that exists but has no managed database is refused here as well.
    if (!target || !target->managed()) {
        std::cerr << "tervalis-pooler: nenhum banco local (data_dir) "
                  << (poolerName.empty() ? std::string() : "no pooler " + poolerName + " ")
                  << "para restaurar\n";
        return 2;
    }
    RestoreOptions o;
    o.backup = backup;
    o.dataDir = target->dataDir;
    o.mariadbConfig = target->mariadbConfig;
    o.schemaDir = target->schemaDir;
    o.schema = target->schema;
    o.appUser = target->user;
    o.bufferPoolMb = target->bufferPoolMb;
    o.log = [](const std::string& line) { std::cerr << "restauração: " << line << std::endl; };
    // A failed restore exits 1, while the configuration and pooler-selection problems above exit
    // 2.
    try {
        const RestoreResult r = restoreBackup(o);
        std::cerr << "restauração: concluída em " << target->dataDir.string() << std::endl;
        if (!r.previousDataDir.empty())
            std::cerr << "restauração: a pasta de dados anterior ficou em " << r.previousDataDir.string()
                      << " (não foi apagada)" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "tervalis-pooler: " << e.what() << std::endl;
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tervalis::server;
    std::string configPath = "pooler.ini";
    std::string readyFile;
    std::string restoreFrom;
    std::string poolerName;
    // --hash-password returns at once wherever it appears. An option whose value is missing, or an
    // unknown argument, prints usage and exits 2; --help exits 0.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--hash-password")
            return hashPasswordCommand();
        if (a == "--config" && i + 1 < argc)
            configPath = argv[++i];
        else if (a == "--ready-file" && i + 1 < argc)
            readyFile = argv[++i];
        else if (a == "--restore" && i + 1 < argc)
            restoreFrom = argv[++i];
        else if (a == "--pooler" && i + 1 < argc)
            poolerName = argv[++i];
        else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }

    PoolerConfig config;
    try {
        config = PoolerConfig::load(configPath);
    } catch (const std::exception& e) {
        std::cerr << "tervalis-pooler: configuração inválida: " << e.what() << std::endl;
        return 2;
    }
    // Restore runs before the file limit, signals and poolers are set up: it works on a stopped
    // database and exits.
    if (!restoreFrom.empty())
        return restoreCommand(config, restoreFrom, poolerName);

    // Every client connection takes a file descriptor: use all the process may have.
    rlimit files{};
    // Raises the soft limit to the hard limit. A failure is ignored, and serving continues with
    // the current limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // Signals only wake a thread that stops the server; handlers reset on exec, so the managed
    // database child gets the default behaviour.
    if (pipe(gSignalPipe) != 0)
        return 1;
    struct sigaction sa
    {
    };
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // With SIGPIPE ignored, writing to a client that has closed returns an error instead of ending
    // the process.
    signal(SIGPIPE, SIG_IGN);

    std::vector<std::unique_ptr<NamedPooler>> poolers;
    try {
        // Poolers start in configuration order. If one throws, clear() destroys those already
        // started before exiting with 1.
        for (const auto& settings : config.poolers) {
            poolers.push_back(std::make_unique<NamedPooler>(settings));
            poolers.back()->start();
        }
    } catch (const std::exception& e) {
        std::cerr << "tervalis-pooler: não foi possível iniciar o pooler: " << e.what() << std::endl;
        poolers.clear();
        return 1;
    }

    int status = 0;
    {
        // The server is scoped so it is destroyed before poolers.clear() below, since it keeps raw
        // pointers to the poolers.
        HttpServer server(config, poolers);
        const int port = server.bind();
        if (port < 0) {
            std::cerr << "tervalis-pooler: não foi possível escutar em " << config.listenAddress << ":"
                      << config.port << std::endl;
            status = 1;
        } else {
            std::cerr << "tervalis-pooler: escutando em "
                      << (config.tlsCertificate.empty() ? "http" : "https") << "://" << config.listenAddress
                      << ":" << port << std::endl;
            // Blocks until a byte arrives, retrying reads interrupted by a signal, then stops the
            // server from this thread.
            std::thread waiter([&server] {
                char c;
                while (read(gSignalPipe[0], &c, 1) < 0 && errno == EINTR) {
                }
                server.stop();
            });
            if (!readyFile.empty()) {
                // Written to a temporary name and renamed, so anyone watching the ready file sees
                // either no file or the whole port line.
                const std::string tmp = readyFile + ".tmp";
                std::ofstream(tmp) << port << "\n";
                std::rename(tmp.c_str(), readyFile.c_str());
            }
            server.run();
            onSignal(0); // the server ended on its own: release the waiter
            waiter.join();
        }
    }
    std::cerr << "tervalis-pooler: encerrando" << std::endl;
    poolers.clear();
    return status;
}
