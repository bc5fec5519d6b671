// bench_backup [clients] [instalments] [--demo] [--restore]
//
// Times the pooler's backup of a generated data set (default 100,000 clients and 1,000,000
// instalments; --demo starts from the demo data, and "0 0 --demo" is the demo data alone) beside a plain
// `mariadb-dump --single-transaction` to /dev/null in the same run, and beside a physical `mariadb-backup
// --stream` when that package is installed. Then times settlement transactions while nothing runs and while
// the pooler's backup runs. --restore also times `tervalis-pooler --restore`'s work (load into a fresh
// database, row counts) of that backup.
#include <httplib.h>
#include <mysql.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/PoolerProcess.h"
#include "managed/Backup.h"
#include "managed/ClientTool.h"
#include "managed/Restore.h"

namespace fs = std::filesystem;
using namespace tervalis;
using Clock = std::chrono::steady_clock;

namespace {

// Seconds since t on the steady clock, so a wall-clock change during a long dump cannot bend the
// timing.
double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Direct connection through the managed server's Unix socket (null host, port 0), with the
// fixture's user, password and schema; throws with the server's message when it fails. The caller
// owns the handle and closes it with mysql_close.
MYSQL* connect(const testing::PoolerProcess& p)
{
    MYSQL* m = mysql_init(nullptr);
    if (!mysql_real_connect(m, nullptr, p.dbUser().c_str(), p.dbPassword().c_str(), p.schema().c_str(), 0,
                            p.socketPath().c_str(), 0))
        throw std::runtime_error(std::string("conexão: ") + mysql_error(m));
    return m;
}

// Runs one statement and throws with the whole SQL appended on error. Any result set is fetched
// and freed, so the connection is ready for the next statement.
void exec(MYSQL* m, const std::string& sql)
{
    if (mysql_real_query(m, sql.data(), sql.size()) != 0)
        throw std::runtime_error(std::string(mysql_error(m)) + ": " + sql);
    if (MYSQL_RES* r = mysql_store_result(m))
        mysql_free_result(r);
}

// First column of the first row as text; empty when there is no row or the value is NULL.
[[maybe_unused]] std::string value(MYSQL* m, const std::string& sql)
{
    if (mysql_real_query(m, sql.data(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_store_result(m);
    MYSQL_ROW row = mysql_fetch_row(r);
    std::string v = row && row[0] ? row[0] : "";
    mysql_free_result(r);
    return v;
}

// Rows in the shape the laboratory's own screens write, in batches so no statement is huge.
void generate(MYSQL* m, long clients, long instalments)
{
    // Batches of 100,000 rows, each read from MariaDB's seq_<from>_to_<to> sequence table: 250,000
    // clients become 1..100000, 100001..200000 and 200001..250000. A count of 0 skips its loop
    // entirely.
    const long step = 100000;
    // Account 1 must exist: paid instalments point ID_CONTA at it and the settlement loop moves
    // its balance. The duplicate-key clause only rewrites the same key, so the statement also
    // succeeds when the data set already has account 1.
    exec(
        m,
        "INSERT INTO cad_contas (CODIGO, NOME_CONTA) VALUES (1, 'Caixa') ON DUPLICATE KEY UPDATE CODIGO = 1");
    for (long from = 1; from <= clients; from += step) {
        const long to = std::min(clients, from + step - 1);
        exec(m,
             "INSERT INTO cad_clientes (COD_INTERNO, PESSOA, RAZAO_SOCIAL, NOME_FANTASIA, NOME_DO_CLIENTE, "
             "CNPJ, EMAIL, "
             "TELEFONE, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, DATA_ALTERACAO, ID_USUARIO) "
             "SELECT CONCAT('C', seq), 'JURIDICA', CONCAT('Cliente ', seq, ' Análises Ambientais Ltda'), "
             "CONCAT('Cliente ', seq), CONCAT('Contato ', seq), LPAD(seq, 14, '0'), CONCAT('cliente', seq, "
             "'@exemplo.com.br'), CONCAT('(11) 9', LPAD(seq MOD 100000000, 8, '0')), '01310-100', "
             "CONCAT('Rua das Águas, ', seq MOD 2000), CONCAT(seq MOD 999), 'Centro', 'São Paulo', 'SP', "
             "NOW(), 1 FROM seq_" +
                 std::to_string(from) + "_to_" + std::to_string(to));
    }
    // Instalments spread over 700 days from 2024-01-01, each due a month after it is launched.
    // CLIENTE is 1 + seq MOD clients; max(clients, 1) turns "0 N" into MOD 1, which gives every
    // row client 1. SITUACAO cycles A, V, P by seq MOD 3, and only the P rows (MOD 3 = 2) get a
    // payment date and account 1: seq 5 is paid, seq 7 is 'V'.
    for (long from = 1; from <= instalments; from += step) {
        const long to = std::min(instalments, from + step - 1);
        exec(m, "INSERT INTO finan_contas_receber (DATA_LANCAMENTO, DATA_VENCIMENTO, CLIENTE, DESCRICAO, "
                "SOLICITACAO, "
                "FORMA_PAGAMENTO, CONDICAO_PAGAMENTO, VALOR, QTDPARCELAS, JUROSMULTA, VALORTOTAL, SITUACAO, "
                "ID_USUARIO, "
                "DATA_PAGAMENTO, ID_CONTA) "
                "SELECT DATE '2024-01-01' + INTERVAL (seq MOD 700) DAY, DATE '2024-02-01' + INTERVAL (seq "
                "MOD 700) DAY, "
                "1 + seq MOD " +
                    std::to_string(std::max(clients, 1L)) +
                    ", CONCAT('Parcela ', 1 + seq MOD 12, ' da "
                    "solicitação ', seq DIV 12), seq DIV 12, 1, 1, 100 + (seq MOD 5000) / 100, CONCAT(1 + "
                    "seq MOD 12, '/12'), "
                    "0, 100 + (seq MOD 5000) / 100, ELT(1 + seq MOD 3, 'A', 'V', 'P'), 1, "
                    "IF(seq MOD 3 = 2, DATE '2024-02-01' + INTERVAL (seq MOD 700) DAY, NULL), IF(seq MOD 3 = "
                    "2, 1, NULL) "
                    "FROM seq_" +
                    std::to_string(from) + "_to_" + std::to_string(to));
    }
}

// One client-tool run: elapsed seconds, the raw bytes the tool wrote, and their gzip size (zero
// unless compression was asked).
struct Measured
{
    double seconds = 0;
    std::uint64_t bytes = 0;
    std::uint64_t gzipBytes = 0;
};

// A client tool over the managed database, its output counted (and gzip-compressed when asked,
// only to compare sizes with the pooler's backup).
Measured runTool(const testing::PoolerProcess& p, const std::vector<std::string>& names,
                 const std::vector<std::string>& args, int gzipLevel = 0)
{
    // Level 0 means the output is only counted.
    const bool compress = gzipLevel > 0;
    // An account with only the socket set; its other fields keep their defaults.
    server::ClientAccount root;
    root.socket = p.socketPath();
    server::ClientTool tool(names, {}, root);
    Measured out;
    z_stream z{};
    // windowBits 31 (15 + 16) makes deflate write a gzip header and trailer, so the sizes compare
    // with gzip's. The stream is set up even at level 0 (clamped to 1) so that deflateEnd below
    // always has a matching init.
    deflateInit2(&z, std::max(gzipLevel, 1), Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> buf(256 * 1024);
    // Called for each chunk of the tool's output. It counts the chunk, then deflates it into the
    // 256 KiB buffer, looping while deflate fills the buffer completely, since a full buffer means
    // more compressed output may be pending.
    auto sink = [&](const char* d, std::size_t n) {
        out.bytes += n;
        if (!compress)
            return;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d));
        z.avail_in = static_cast<uInt>(n);
        do {
            z.next_out = buf.data();
            z.avail_out = buf.size();
            deflate(&z, Z_NO_FLUSH);
            out.gzipBytes += buf.size() - z.avail_out;
        } while (z.avail_out == 0);
    };
    // Timing starts after zlib and the buffer are set up, but compression happens inside the sink
    // and so is counted.
    const auto t = Clock::now();
    tool.run(args, sink);
    // Z_FINISH is repeated until Z_STREAM_END, which drains what deflate still holds plus the gzip
    // trailer into the count.
    if (compress) {
        int rc;
        do {
            z.next_out = buf.data();
            z.avail_out = buf.size();
            rc = deflate(&z, Z_FINISH);
            out.gzipBytes += buf.size() - z.avail_out;
        } while (rc != Z_STREAM_END);
    }
    // Measured after the final flush, so the compressed rows include the whole gzip cost.
    out.seconds = secondsSince(t);
    deflateEnd(&z);
    return out;
}

// Settlement-like transactions (instalment paid, movement, account balance) in a loop; latencies kept.
class Settlements
{
public:
    // The worker starts in the constructor body, not the initializer list, so FStop, FMutex and
    // FLatencies (declared after FThread) already exist when loop reads them. Transactions begin
    // as soon as the object is built.
    explicit Settlements(const testing::PoolerProcess& p) : FConn(connect(p))
    {
        FThread = std::thread([this] { loop(); });
    }
    // Joins the worker before closing the connection it is using.
    ~Settlements()
    {
        stop();
        mysql_close(FConn);
    }
    // Hands over the latencies gathered since the previous call and starts a new window. The clear
    // leaves the moved-from vector empty for the worker's next push.
    std::vector<double> take()
    {
        std::lock_guard lock(FMutex);
        auto out = std::move(FLatencies);
        FLatencies.clear();
        return out;
    }
    // The worker finishes its current transaction before it sees the flag. A second call, as from
    // the destructor after main's stop, skips the join because the thread is no longer joinable.
    void stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }

private:
    // One transaction per pass; latency runs from START TRANSACTION to COMMIT.
    void loop()
    {
        long i = 0;
        while (!FStop) {
            ++i;
            const auto t = Clock::now();
            exec(FConn, "START TRANSACTION");
            // Instalment codes 1..1000 in a stride of 7919: i = 1 gives 920, i = 2 gives 839. 7919
            // and 1000 share no factor, so any 1000 consecutive passes touch every code once.
            exec(
                FConn,
                "UPDATE finan_contas_receber SET SITUACAO = 'P', DATA_PAGAMENTO = CURRENT_DATE, ID_CONTA = 1 "
                "WHERE CODIGO = " +
                    std::to_string(1 + (i * 7919) % 1000));
            exec(FConn,
                 "INSERT INTO finan_transacoes SET ID_CLIENTE = 1, TIPO = 'C', DESCRICAO = 'Recebimento', "
                 "ID_CONTA = 1, VALOR_TRANSACAO = 10");
            // Every transaction updates the same account row, so all of them also queue on that
            // row.
            exec(FConn, "UPDATE cad_contas SET SALDO_ATUAL = SALDO_ATUAL + 10 WHERE CODIGO = 1");
            exec(FConn, "COMMIT");
            const double ms = secondsSince(t) * 1000;
            // The lock is held only for the push, so take() waits for at most one append.
            std::lock_guard lock(FMutex);
            FLatencies.push_back(ms);
        }
    }
    MYSQL* FConn;
    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::mutex FMutex;
    std::vector<double> FLatencies;
};

// One window: transaction count, median, 99th percentile and worst latency in ms, and the rate
// over the window's length.
struct Stats
{
    std::size_t count;
    double p50, p99, max, perSecond;
};
// Sorts its own copy. The p99 index is size * 99 / 100, capped at size - 1: 150 samples give index
// 148, 50 give 49, the maximum. perSecond divides the count by the window length passed in, not by
// the summed latencies. An empty window gives all zeros.
Stats stats(std::vector<double> v, double seconds)
{
    if (v.empty())
        return {0, 0, 0, 0, 0};
    std::sort(v.begin(), v.end());
    return {v.size(), v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back(),
            v.size() / seconds};
}

void printStats(const char* what, const Stats& s)
{
    std::printf("  %-26s %7zu tx  %8.1f tx/s  p50 %7.2f ms  p99 %7.2f ms  max %8.2f ms\n", what, s.count,
                s.perSecond, s.p50, s.p99, s.max);
}

} // namespace

int main(int argc, char** argv)
{
    long clients = 100000, instalments = 1000000;
    bool withRestore = false;
    bool demo = false;
    std::vector<long> numbers;
    // Anything that is neither flag is read with atol, in order: first clients, then instalments;
    // text that is not a number reads as 0. So "0 0 --demo" keeps only the demo data.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--restore") == 0)
            withRestore = true;
        else if (std::strcmp(argv[i], "--demo") == 0)
            demo = true;
        else
            numbers.push_back(std::atol(argv[i]));
    }
    if (numbers.size() >= 1)
        clients = numbers[0];
    if (numbers.size() >= 2)
        instalments = numbers[1];
    // Negative counts print the usage and exit with 2.
    if (clients < 0 || instalments < 0) {
        std::fprintf(stderr, "uso: bench_backup [clientes] [parcelas] [--demo] [--restore]\n");
        return 2;
    }
    try {
        testing::PoolerOptions options;
        options.demoData = demo;
        // The fixture lives until the end of the try block, so every step below, restore included,
        // runs while its database and pooler are up.
        testing::PoolerProcess p(
            options); // managed MariaDB (the project's own settings) behind a real pooler
        MYSQL* m = connect(p);
        std::printf("generating %ld clients and %ld instalments...\n", clients, instalments);
        std::fflush(stdout);
        auto t = Clock::now();
        generate(m, clients, instalments);
        std::printf("  generated in %.1f s\n", secondsSince(t));
        // Sums the InnoDB .ibd files in the schema's data directory to show the data set's size on
        // disk.
        std::uintmax_t tableBytes = 0;
        for (const auto& e : fs::directory_iterator(p.dataDir() / p.schema()))
            if (e.path().extension() == ".ibd")
                tableBytes += e.file_size();
        std::printf("  table files (.ibd): %.1f MiB\n\n", tableBytes / 1048576.0);

        const std::vector<std::string> dumpArgs = {"--single-transaction", "--quick",  "--routines",
                                                   "--triggers",           "--events", "--hex-blob",
                                                   "--no-tablespaces",     p.schema()};
        // Warm the buffer pool alike for everybody, then: plain dump, dump + gzip at two levels, the
        // pooler's backup, plain dump again (the baseline is the faster of the two plain runs).
        runTool(p, {"mariadb-dump"}, dumpArgs);
        const Measured dump1 = runTool(p, {"mariadb-dump"}, dumpArgs);
        // Same dump with the output deflated in this process at levels 1 and 6; the time includes
        // the compression.
        const Measured gz1 = runTool(p, {"mariadb-dump"}, dumpArgs, 1);
        const Measured gz6 = runTool(p, {"mariadb-dump"}, dumpArgs, 6);

        httplib::Client http(p.host(), p.port());
        // A read timeout of one hour, so the HTTP client keeps waiting while a large backup runs.
        http.set_read_timeout(3600, 0);
        t = Clock::now();
        // Times the whole request, so the pooler's own work and the HTTP round trip are part of
        // the figure.
        auto r = http.Post("/v1/admin/backup", "{}", "application/json");
        const double backupSeconds = secondsSince(t);
        if (!r || r->status != 200)
            throw std::runtime_error("backup: " + (r ? r->body : std::string("sem resposta")));
        // b is the first entry listBackups returns for the pooler's backups directory; its
        // manifest gives the size printed below and the file --restore loads.
        const auto backups = server::listBackups(p.dir() / "backups");
        const server::BackupInfo& b = backups.front();
        // Second plain dump after the pooler's backup; the baseline takes the faster of the two
        // runs.
        const Measured dump2 = runTool(p, {"mariadb-dump"}, dumpArgs);
        // The same code in this process, to tell the backup's own cost from the pooler's.
        server::BackupSource source;
        source.account.socket = p.socketPath();
        source.schema = p.schema();
        t = Clock::now();
        // Written under bench-backups, apart from the pooler's directory listed above.
        const server::BackupInfo inProcess =
            server::takeBackup(source, p.dir() / "bench-backups", "bench", "manual");
        const double inProcessSeconds = secondsSince(t);
        const double dumpSeconds = std::min(dump1.seconds, dump2.seconds);

        Measured physical, physicalGz;
        bool havePhysical = false;
        // Both tool names are passed; when the run throws (not installed or failing), the catch
        // prints why and the physical rows are left out. havePhysical is set only after both runs
        // succeed.
        try {
            const std::vector<std::string> xbArgs = {"--backup", "--stream=xbstream",
                                                     "--target-dir=" + (p.dir() / "xb").string(),
                                                     "--datadir=" + p.dataDir().string()};
            physical = runTool(p, {"mariadb-backup", "mariabackup"}, xbArgs);
            // Compressed at the pooler's own gzip level, to compare with its backup.
            physicalGz = runTool(p, {"mariadb-backup", "mariabackup"}, xbArgs, server::kBackupGzipLevel);
            havePhysical = true;
        } catch (const std::exception& e) {
            std::printf("(mariadb-backup not measured: %s)\n\n",
                        std::string(e.what()).substr(0, 200).c_str());
        }

        // The ratio column divides each time by the plain-dump baseline.
        auto line = [dumpSeconds](const char* what, double seconds, const std::string& size) {
            std::printf("  %-44s %7.2f s  ratio %5.2f  %s\n", what, seconds, seconds / dumpSeconds,
                        size.c_str());
        };
        // KiB below 1 MiB, MiB from there up.
        auto mib = [](std::uint64_t bytes) {
            char buf[32];
            if (bytes < 1048576)
                std::snprintf(buf, sizeof buf, "%.1f KiB", bytes / 1024.0);
            else
                std::snprintf(buf, sizeof buf, "%.1f MiB", bytes / 1048576.0);
            return std::string(buf);
        };
        std::printf("backup of %ld clients / %ld instalments (ratio: time / plain dump)\n", clients,
                    instalments);
        line("mariadb-dump > /dev/null (baseline)", dumpSeconds, mib(dump1.bytes) + " sql");
        line("mariadb-dump | gzip -1", gz1.seconds, mib(gz1.gzipBytes));
        line("mariadb-dump | gzip -6", gz6.seconds, mib(gz6.gzipBytes));
        line("pooler backup (dump, gzip, sha256, manifest)", backupSeconds, mib(b.manifest.bytes));
        line("the same backup code in this process", inProcessSeconds, mib(inProcess.manifest.bytes));
        if (havePhysical) {
            line("mariadb-backup --stream > /dev/null", physical.seconds, mib(physical.bytes) + " raw");
            line("mariadb-backup --stream | gzip -1", physicalGz.seconds, mib(physicalGz.gzipBytes));
        }

        // Settlement latency: 5 s with nothing else, during a second pooler backup, 5 s after.
        std::printf("\nsettlement transactions (instalment + movement + balance, one commit each)\n");
        {
            // Starts committing at once; the first window is five seconds of writes alone.
            Settlements s(p);
            std::this_thread::sleep_for(std::chrono::seconds(5));
            // The rate is taken over the nominal 5 s sleep.
            printStats("no backup running (before)", stats(s.take(), 5));
            t = Clock::now();
            // A second pooler backup runs while the worker writes. take() is called right after it
            // returns, so the middle window matches the backup's duration.
            auto r2 = http.Post("/v1/admin/backup", "{}", "application/json");
            const double during = secondsSince(t);
            const auto busy = s.take();
            if (!r2 || r2->status != 200)
                throw std::runtime_error("backup during writes failed");
            printStats("while the backup ran", stats(busy, during));
            std::this_thread::sleep_for(std::chrono::seconds(5));
            printStats("no backup running (after)", stats(s.take(), 5));
            // Stopped before the last line is printed; the destructor then only closes the
            // connection.
            s.stop();
            std::printf("  backup under this load took %.2f s\n", during);
        }

        if (withRestore) {
            // Restores the first backup into a new data directory under the fixture's, with the
            // project's MariaDB config and schema files.
            const fs::path target = p.dir() / "restaurado" / "data";
            fs::create_directories(target.parent_path());
            server::RestoreOptions o;
            o.backup = b.manifestFile;
            o.dataDir = target;
            o.mariadbConfig = testing::sourceDir() / "db" / "mariadb.cnf";
            o.schemaDir = testing::sourceDir() / "db" / "schema";
            t = Clock::now();
            server::restoreBackup(o);
            // The table count printed is the number of row counts in the backup's manifest.
            std::printf("\nrestore (fresh database, load, row counts of %zu tables): %.2f s\n",
                        b.manifest.rows.size(), secondsSince(t));
        }
        mysql_close(m);
    } catch (const std::exception& e) {
        // Any failure in setup, generation, backup or restore ends the run with exit code 1.
        std::fprintf(stderr, "bench_backup: %s\n", e.what());
        return 1;
    }
    return 0;
}
