// The client DataSet against direct Connector/C on the same 100,000-row table, in one process:
// opening every row (pooler + DataSet vs mysql_use_result with each value made a QString) and
// applying 1,000 edits (DataSet change log + ApplyUpdates vs 1,000 prepared UPDATEs in one
// transaction). Prints the medians, the ratios dataset/direct and the dataset's memory per row.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <mysql.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../WarmHeap.h"
#include "config/TModelConfiguracao.h"
#include "config/TModelConnectionQueryRDW.h"
#include "core/ExceptionTervalis.h"
#include "data/DataSet.h"
#include "fixtures/ClientePooler.h"
#include "fixtures/PoolerProcess.h"
#include "protocol/Codec.h"
#include "protocol/RowEncoding.h"

#include <httplib.h>

using namespace tervalis;

namespace {

// Times two ways of reading and writing the same scratch table in one process, then prints a
// summary. main starts the pooler fixture, points the client configuration at a temporary folder,
// fills the table and takes the memory figures before any timed run. The benchmark functions then
// run under a Collector that keeps each median, and main turns those medians into dataset/direct
// ratios. The pooler, the config folder and the base counter below are shared by every function,
// so gPooler must be set and the table filled before any of them runs. The table holds ids 1 to
// kRows.
constexpr int kRows = 100000;
// The edited rows are spread over the whole table: every (kRows / changes)-th row.
int strideOf(int AChanges)
{
    // Integer division. 1,000 changes give a stride of 100, so the edited ids are 1, 101, …,
    // 99,901. One change gives a stride of 100,000, which edits only id 1. AChanges must be
    // positive because it is the divisor.
    return kRows / AChanges;
}
// createTable drops and rebuilds this table at every start, and each UPDATE and count names it.
const char* const kTable = "bench_dataset_rows";
// Eleven columns ordered by id. Both apply benchmarks address their edits as i * stride + 1
// against this order: the dataset by record position and the direct path by id.
const QString kSelect = QStringLiteral(
    "select id, codigo, nome, quantidade, valor, preco, data_coleta, data_entrega, situacao, observacao, "
    "data_alteracao from bench_dataset_rows order by id");

// Created in main and reset at its end. Every helper reads the socket, credentials, schema and
// HTTP address from it, so none may run before main has set it.
std::unique_ptr<testing::PoolerProcess> gPooler;
// main sets this as the client configuration directory and clears that setting again before the
// pooler is reset.
std::unique_ptr<QTemporaryDir> gConfigDir;
// Shared by both apply benchmarks, so no two iterations, in either benchmark, use the same base.
qint64 gNextBase = 0;

// Values no row holds yet, so that every UPDATE really changes its row.
qint64 nextBase()
{
    // The first call gives 10,000,000 and the second 20,000,000. The values base + i for i <
    // changes stay below the next base, and the seeded quantidade (seq % 500) is below any base,
    // so every update writes a new value.
    return (++gNextBase) * 10000000LL;
}

// Opens a fresh session over the fixture's unix socket (null host, port 0) using utf8mb4.
// CLIENT_FOUND_ROWS makes affected rows count matched rows, not only changed ones. On a failed
// connect the handle is closed and the error is thrown; otherwise the caller owns the handle and
// must close it.
MYSQL* connectDirect()
{
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, nullptr, gPooler->dbUser().c_str(), gPooler->dbPassword().c_str(),
                            gPooler->schema().c_str(), 0, gPooler->socketPath().c_str(), CLIENT_FOUND_ROWS)) {
        const std::string error = mysql_error(m);
        mysql_close(m);
        throw std::runtime_error("direct connection: " + error);
    }
    return m;
}

// The caller must fetch any result the statement returns. A server error becomes an exception that
// carries the statement text.
void run(MYSQL* m, const std::string& sql)
{
    if (mysql_query(m, sql.c_str()) != 0)
        throw std::runtime_error(std::string(mysql_error(m)) + " in: " + sql);
}

// Returns the first column of the first row as a number. It returns -1 when there is no result
// set, no row, or a NULL value, so count(*) on an empty table gives 0 while a NULL aggregate gives
// -1.
long long scalar(MYSQL* m, const std::string& sql)
{
    run(m, sql);
    MYSQL_RES* res = mysql_store_result(m);
    MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr;
    const long long value = row && row[0] ? std::stoll(row[0]) : -1;
    if (res)
        mysql_free_result(res);
    return value;
}

// How many of the edited rows hold the values of the apply that used ABase.
long long rowsWithBase(qint64 ABase, int AChanges)
{
    const int stride = strideOf(AChanges);
    // Opens a new session because BM_ApplyDirect has already closed its own handle when it calls
    // this.
    MYSQL* m = connectDirect();
    // Counts the rows at a stride position whose quantidade lies in [ABase, ABase + AChanges - 1]
    // and equals ABase plus the row's index (id - 1) div stride. With 1,000 changes and base
    // 30,000,000, id 501 has index 5 and must hold 30,000,005. A complete apply gives exactly
    // AChanges.
    const long long n =
        scalar(m, "select count(*) from " + std::string(kTable) + " where quantidade between " +
                      std::to_string(ABase) + " and " + std::to_string(ABase + AChanges - 1) +
                      " and (id - 1) % " + std::to_string(stride) + " = 0 and quantidade - " +
                      std::to_string(ABase) + " = (id - 1) div " + std::to_string(stride));
    mysql_close(m);
    return n;
}

// Sizes in kB from /proc/self/status. A field stays -1 when its line is missing.
struct ProcStatus
{
    long rssKb = -1;
    long hwmKb = -1;
};

// VmRSS is the current resident size and VmHWM its peak. substr(6) drops the six-character tag,
// and stol skips the spaces and stops at " kB".
ProcStatus procStatus()
{
    std::ifstream in("/proc/self/status");
    ProcStatus s;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            s.rssKb = std::stol(line.substr(6));
        else if (line.rfind("VmHWM:", 0) == 0)
            s.hwmKb = std::stol(line.substr(6));
    }
    return s;
}

// Lets VmHWM show the peak of what follows instead of an earlier one (fixture start-up copies the
// database files); false on kernels without it.
bool resetPeakRss()
{
    // Writing 5 to clear_refs resets the peak resident size to the current one.
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    // The stream state after the flush is the only success signal: a failed open or write leaves
    // it false.
    return static_cast<bool>(out);
}

// Bytes the allocator has handed out and not had back.
long long heapInUse()
{
    // uordblks counts bytes in allocated arena chunks and hblkhd counts bytes in mmap'd blocks, so
    // the sum covers both small and large allocations. Each call to mallinfo2 takes its own
    // snapshot.
    return static_cast<long long>(mallinfo2().uordblks + mallinfo2().hblkhd);
}

// The client reads its pooler settings from appConfig.ini when a connection is made; the
// desktop default for a remote pooler is compression on, the loopback case runs without.
config::iModelConnectionQuery::Ptr makeQuery(bool ACompression)
{
    // The client settings are rewritten before New, so the connection reads this call's
    // compression choice.
    testing::ConfigurarCliente(*gPooler, ACompression);
    return config::TModelConnectionQueryRDW::New();
}

QString textOf(const std::exception& e)
{
    // An application exception may carry its detailed text in AMessage. The general message is
    // used when AMessage is empty.
    if (const auto* app = dynamic_cast<const core::ExceptionTervalis*>(&e))
        return app->AMessage().isEmpty() ? app->message() : app->AMessage();
    return QString::fromUtf8(e.what());
}

// Direct path: text protocol, rows streamed, every value made a QString and kept as a client would.
std::size_t directOpen(MYSQL* m)
{
    // Sends the same select the dataset path runs, encoded as UTF-8.
    const QByteArray sql = kSelect.toUtf8();
    if (mysql_real_query(m, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        throw std::runtime_error(mysql_error(m));
    // use_result streams rows from the socket instead of buffering the whole set. The result has
    // to be read to its end and freed before m runs another statement.
    MYSQL_RES* res = mysql_use_result(m);
    if (!res)
        throw std::runtime_error(mysql_error(m));
    const unsigned n = mysql_num_fields(res);
    std::vector<std::vector<QString>> rows;
    // fetch_row returns null both at the end of the rows and on an error, so mysql_errno after the
    // loop tells the two apart.
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* len = mysql_fetch_lengths(res);
        std::vector<QString> values(n);
        for (unsigned i = 0; i < n; ++i)
            if (row[i])
                values[i] = QString::fromUtf8(row[i], static_cast<qsizetype>(len[i]));
        rows.push_back(std::move(values));
    }
    const bool failed = mysql_errno(m) != 0;
    mysql_free_result(res);
    if (failed)
        throw std::runtime_error(mysql_error(m));
    // Keeps the compiler from discarding the rows as unused.
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

void BM_OpenDirect(benchmark::State& state)
{
    // Connects outside the timed loop, so the connect time is not counted.
    MYSQL* m = connectDirect();
    for (auto _ : state) {
        // A short read marks the run as failed, and Collector then leaves it out of the summary.
        if (directOpen(m) != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("wrong row count");
            break;
        }
    }
    mysql_close(m);
}

void BM_OpenDataSet(benchmark::State& state)
{
    try {
        // range(0) is the gzip argument registered below: 0 opens without compression, 1 with it.
        auto q = makeQuery(state.range(0) != 0);
        for (auto _ : state) {
            // Each iteration reopens the whole select on the same query object.
            q->OpenSQL(kSelect);
            if (q->DataSet()->RecordCount() != kRows) {
                state.SkipWithError("wrong row count");
                break;
            }
        }
    } catch (const std::exception& e) {
        // A client exception ends only this benchmark, as an error, and the other benchmarks still
        // run.
        state.SkipWithError(textOf(e).toStdString().c_str());
    }
}

void BM_ApplyDirect(benchmark::State& state)
{
    MYSQL* m = connectDirect();
    // Each iteration prepares and closes its own statement, so preparation is inside the timed
    // apply.
    const std::string sql = "update " + std::string(kTable) + " set quantidade = ? where id = ?";
    const int changes = static_cast<int>(state.range(0));
    const int stride = strideOf(changes);
    // Keeps the last base so the check after the loop can verify the last apply. A value of 0
    // means no apply completed.
    qint64 base = 0;
    for (auto _ : state) {
        base = nextBase();
        long long value = 0;
        long long id = 0;
        MYSQL_STMT* st = mysql_stmt_init(m);
        if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0) {
            state.SkipWithError(mysql_stmt_error(st));
            mysql_stmt_close(st);
            break;
        }
        // Both parameters are bound by address, so assigning value and id before each execute
        // changes what is sent without binding again.
        MYSQL_BIND bind[2] = {};
        bind[0].buffer_type = MYSQL_TYPE_LONGLONG;
        bind[0].buffer = &value;
        bind[1].buffer_type = MYSQL_TYPE_LONGLONG;
        bind[1].buffer = &id;
        mysql_stmt_bind_param(st, bind);
        // All edits of one apply share a single transaction, so each iteration commits once.
        run(m, "start transaction");
        bool ok = true;
        for (int i = 0; i < changes && ok; ++i) {
            value = base + i;
            // With 1,000 changes, i = 3 gives id 301 and value base + 3, which is the pair
            // rowsWithBase expects.
            id = static_cast<long long>(i) * stride + 1;
            // Exactly one affected row is required. CLIENT_FOUND_ROWS counts a matched row even if
            // it is unchanged, but a missing id gives 0 and stops the loop.
            ok = mysql_stmt_execute(st) == 0 && mysql_stmt_affected_rows(st) == 1;
        }
        if (!ok) {
            state.SkipWithError(mysql_stmt_error(st));
            mysql_stmt_close(st);
            // Undoes the edits this iteration had already executed.
            run(m, "rollback");
            break;
        }
        run(m, "commit");
        mysql_stmt_close(st);
    }
    mysql_close(m);
    // Only the last iteration's edits are checked, through a new session, after this connection is
    // closed.
    if (base != 0 && rowsWithBase(base, changes) != changes)
        state.SkipWithError("the direct updates did not all land");
}

void BM_ApplyDataSet(benchmark::State& state)
{
    const int changes = static_cast<int>(state.range(0));
    const int stride = strideOf(changes);
    qint64 base = 0;
    try {
        auto q = makeQuery(false);
        // The dataset is opened once, outside the loop. Each iteration edits the loaded rows and
        // applies only its own change log.
        q->OpenSQL(kSelect);
        data::DataSet* ds = q->DataSet();
        ds->UpdateTableName(QString::fromLatin1(kTable));
        data::Field* quantidade = ds->FieldByName(QStringLiteral("quantidade"));
        // Records as a counter, 1 or 0, whether the id field carries the InKey provider flag after
        // the open.
        state.counters["key_from_server"] =
            ds->FieldByName(QStringLiteral("id"))->Flags().testFlag(data::ProviderFlag::InKey);
        for (auto _ : state) {
            base = nextBase();
            for (int i = 0; i < changes; ++i) {
                // Moves to position i * stride + 1, the same value BM_ApplyDirect uses as the id.
                ds->RecNo(i * stride + 1);
                ds->Edit();
                // base + i is the value rowsWithBase later expects for the row with index i.
                quantidade->AsInteger(base + i);
                ds->Post();
            }
            try {
                // A single apply sends every edit posted in this iteration.
                ds->ApplyUpdates();
            } catch (const std::exception& e) {
                state.SkipWithError(e.what());
                // A zero base skips the final check, because the failed apply's rows may not hold
                // this base.
                base = 0;
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(textOf(e).toStdString().c_str());
        return;
    }
    if (base != 0 && rowsWithBase(base, changes) != changes)
        state.SkipWithError("the dataset's updates did not all land");
}

// Keeps the median of each benchmark (by full name) for the summary.
class Collector : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so a run sent to a file stays readable.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    // Milliseconds keyed by the function name plus "/" and the argument string, such as
    // "BM_OpenDataSet/gzip:1", or the bare name when there are no arguments. main looks up exactly
    // these keys.
    std::map<std::string, double> medianMs;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Keeps only the median aggregate of runs without errors. Adjusted real time is in the
        // run's own unit and is scaled to milliseconds: 1,500 µs becomes 1.5 ms, and nanoseconds
        // fall to the last case.
        for (const auto& r : runs)
            if (r.aggregate_name == "median" && !r.error_occurred)
                medianMs[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond   ? 1e-3
                                               : r.time_unit == benchmark::kMillisecond ? 1.0
                                               : r.time_unit == benchmark::kSecond      ? 1e3
                                                                                        : 1e-6);
        // Every run is still printed as the plain console reporter would print it.
        ConsoleReporter::ReportRuns(runs);
    }
};

void createTable()
{
    MYSQL* m = connectDirect();
    // Dropping the table first makes each start begin from the same seeded values.
    run(m, "drop table if exists " + std::string(kTable));
    run(m, "create table " + std::string(kTable) +
               " (id int primary key, codigo int not null, nome varchar(60) not null, quantidade bigint, "
               "valor decimal(12,2), preco decimal(10,4), data_coleta date, data_entrega date, "
               "situacao varchar(20), observacao varchar(100), data_alteracao datetime not null)");
    // One statement from the sequence engine: a few hundred milliseconds for the whole table.
    run(m, "insert into " + std::string(kTable) +
               " select seq, seq * 7 % 100003, concat('Amostra de água ', seq), seq % 500, seq / 100, "
               "(seq % 9973) / 7, date_add('2020-01-01', interval seq % 1500 day), "
               "if(seq % 4 = 0, null, date_add('2020-01-10', interval seq % 1500 day)), "
               "elt(1 + seq % 3, 'recebida', 'em análise', 'concluída'), "
               "if(seq % 5 = 0, null, repeat('obs ', seq % 20)), "
               "timestamp('2020-01-01 08:00:00') + interval seq * 317 second from seq_1_to_" +
               std::to_string(kRows));
    // Confirms the seeding produced exactly kRows rows before anything is timed.
    const long long n = scalar(m, "select count(*) from " + std::string(kTable));
    mysql_close(m);
    if (n != kRows)
        throw std::runtime_error("scratch table has " + std::to_string(n) + " rows");
}

// Bytes of a one-row answer as JSON and as binary rows (mostly the column descriptions).
std::pair<std::size_t, std::size_t> oneRowAnswerBytes()
{
    httplib::Client http(gPooler->host(), gPooler->port());
    http.set_basic_auth(gPooler->user(), gPooler->password());
    // Builds the request the client would send for the same select, cut down to one row.
    protocol::StatementRequest r;
    r.pooler = gPooler->poolerName();
    r.sql = kSelect.toStdString();
    // Replaces everything from " order by" onward with a where clause, so the answer keeps the
    // same columns but has only one row.
    r.sql.replace(r.sql.find(" order by"), std::string::npos, " where id = 1");
    const std::string body = protocol::toJson(r);
    std::size_t size[2] = {0, 0};
    // The same body is posted twice and only the Accept header differs, so the difference in size
    // comes from the encoding alone.
    const std::string accept[2] = {"application/json", std::string(protocol::kRowsMediaType)};
    for (int i = 0; i < 2; ++i) {
        const auto res = http.Post(protocol::path::kQuery, {{"Accept", accept[i]}}, body, "application/json");
        // A missing response or a status other than 200 throws, and main then prints the error
        // text in place of the sizes.
        if (!res || res->status != 200)
            throw std::runtime_error("one-row answer failed");
        size[i] = res->body.size();
    }
    return {size[0], size[1]};
}

// RSS and peak are in kB, heap figures in bytes. peakReset records whether clear_refs was
// accepted, and main uses it to word the peak line.
struct MemoryFigures
{
    long rssBeforeKb = 0, rssAfterKb = 0, hwmBeforeKb = 0, hwmAfterKb = 0;
    long long heapDataSet = 0, heapDirect = 0;
    bool peakReset = false;
};

// Measured before any benchmark runs, so the RSS growth is the dataset's own and not memory
// the allocator kept from an earlier run.
MemoryFigures measureMemory()
{
    // Everything here runs before keepHeapWarm and before any benchmark, so allocator state left
    // by timed runs cannot enter the figures.
    MemoryFigures f;
    {
        // The query is built before the counters are read, so its setup stays outside the figures.
        // It goes out of scope at the closing brace, before the direct rows are measured.
        auto q = makeQuery(false);
        // Resetting the peak just before the open lets VmHWM afterwards show the open's own peak.
        f.peakReset = resetPeakRss();
        const ProcStatus before = procStatus();
        const long long heapBefore = heapInUse();
        q->OpenSQL(kSelect);
        const ProcStatus after = procStatus();
        // The heap difference counts only what is still allocated once the open has returned.
        f.heapDataSet = heapInUse() - heapBefore;
        f.rssBeforeKb = before.rssKb;
        f.hwmBeforeKb = before.hwmKb;
        f.rssAfterKb = after.rssKb;
        f.hwmAfterKb = after.hwmKb;
        if (q->DataSet()->RecordCount() != kRows)
            throw std::runtime_error("memory run: wrong row count");
    }
    // The direct rows (QString per value) for comparison; heap in use only, as RSS is reused.
    MYSQL* m = connectDirect();
    // RSS is not read here, because pages the dataset freed can be reused without RSS growing.
    const long long heapBefore = heapInUse();
    {
        const QByteArray sql = kSelect.toUtf8();
        run(m, sql.toStdString());
        MYSQL_RES* res = mysql_use_result(m);
        const unsigned n = mysql_num_fields(res);
        std::vector<std::vector<QString>> rows;
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const unsigned long* len = mysql_fetch_lengths(res);
            std::vector<QString> values(n);
            for (unsigned i = 0; i < n; ++i)
                if (row[i])
                    values[i] = QString::fromUtf8(row[i], static_cast<qsizetype>(len[i]));
            rows.push_back(std::move(values));
        }
        mysql_free_result(res);
        // Read while rows is still alive, before the closing brace frees it.
        f.heapDirect = heapInUse() - heapBefore;
    }
    mysql_close(m);
    return f;
}

} // namespace

// Five repetitions of three iterations each give five samples whose median Collector keeps. Real
// time is measured because most of the work waits on the server.
BENCHMARK(BM_OpenDirect)->Repetitions(5)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDataSet)
    ->Arg(0)
    ->ArgName("gzip")
    ->Repetitions(5)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The compressed open uses fewer repetitions, so its median comes from three samples.
BENCHMARK(BM_OpenDataSet)
    ->Arg(1)
    ->ArgName("gzip")
    ->Repetitions(3)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// One change shows the fixed cost of an apply (round trips, commit) beside the 1,000.
BENCHMARK(BM_ApplyDirect)
    ->Arg(1000)
    ->Arg(1)
    ->ArgName("changes")
    ->Repetitions(5)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ApplyDataSet)
    ->Arg(1000)
    ->Arg(1)
    ->ArgName("changes")
    ->Repetitions(5)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    // Initialize removes the benchmark flags from argc and argv first, so QCoreApplication sees
    // only the remaining arguments.
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    try {
        testing::PoolerOptions options;
        options.auth = testing::FixtureAuth::Basic;
        options.maxRows = 1000000;
        gPooler = std::make_unique<testing::PoolerProcess>(options);
        gConfigDir = std::make_unique<QTemporaryDir>();
        // Must come before the first makeQuery, because the client's pooler settings are written
        // and read in this folder.
        config::TModelConfiguracao::SetDirectory(gConfigDir->path());
        createTable();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_dataset: cannot start: %s\n", textOf(e).toUtf8().constData());
        return 1;
    }

    MemoryFigures mem;
    try {
        // Measured before keepHeapWarm and before any timed run, as the printed memory section
        // states.
        mem = measureMemory();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_dataset: memory run failed: %s\n", textOf(e).toUtf8().constData());
        return 1;
    }

    // After the memory figures, which show what the client keeps with glibc's own settings; every
    // timed run is on the warm heap.
    const char* const heapNote = tervalis::bench::keepHeapWarm();
    // The heap note is printed above the benchmark output and again above the summary.
    std::printf("%s\n", heapNote);
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Read after all runs, so its VmHWM is the peak of the whole process.
    const ProcStatus end = procStatus();

    // A missing key, such as a failed run, gives 0, which fmt prints as n/a.
    const auto get = [&](const char* n) {
        const auto it = reporter.medianMs.find(n);
        return it == reporter.medianMs.end() ? 0.0 : it->second;
    };
    // Values of 0 or below print n/a, and 32 bytes hold any figure printed here.
    const auto fmt = [](double AValue, const char* AFormat) {
        char buf[32] = "n/a";
        if (AValue > 0)
            std::snprintf(buf, sizeof buf, AFormat, AValue);
        return std::string(buf);
    };
    const auto line = [&](const char* AWhat, const char* ADataSet, const char* ADirect,
                          const char* AGoal = "") {
        // The ratio is dataset over direct: 120 ms against 100 ms prints 1.20. If either median is
        // missing, the ratio prints n/a.
        const double ds = get(ADataSet), direct = get(ADirect);
        std::printf("%-34s %12s %12s %8s %8s\n", AWhat, fmt(ds, "%.1f").c_str(), fmt(direct, "%.1f").c_str(),
                    fmt(ds > 0 && direct > 0 ? ds / direct : 0.0, "%.2f").c_str(), AGoal);
    };
    std::printf("\n==== DataSet vs direct Connector/C, %d rows x 11 columns (medians, ms) ====\n", kRows);
    std::printf("%s\n", heapNote);
    std::printf("%-34s %12s %12s %8s %8s\n", "", "dataset", "direct", "ratio", "goal");
    line("open all rows (no compression)", "BM_OpenDataSet/gzip:0", "BM_OpenDirect", "<= 1.30");
    line("open all rows (gzip)", "BM_OpenDataSet/gzip:1", "BM_OpenDirect");
    line("apply 1,000 edits", "BM_ApplyDataSet/changes:1000", "BM_ApplyDirect/changes:1000");
    line("apply 1 edit", "BM_ApplyDataSet/changes:1", "BM_ApplyDirect/changes:1");
    std::printf(
        "\nDataSet memory, one open of %d rows (glibc's default settings, before the heap was kept warm):\n",
        kRows);
    // The growth in kB times 1024, divided by kRows: a growth of 50,000 kB gives 512 bytes per
    // row.
    std::printf("  VmRSS  %ld kB -> %ld kB: %.0f bytes per row retained\n", mem.rssBeforeKb, mem.rssAfterKb,
                (mem.rssAfterKb - mem.rssBeforeKb) * 1024.0 / kRows);
    // A per-row peak is printed only when the peak rose during the open, and it is measured from
    // the RSS before the open. Otherwise an earlier, higher peak hides the open's own.
    if (mem.hwmAfterKb > mem.hwmBeforeKb)
        std::printf(
            "  VmHWM  %ld kB -> %ld kB%s: peak during the open %.0f bytes per row above the RSS before it\n",
            mem.hwmBeforeKb, mem.hwmAfterKb, mem.peakReset ? " (reset just before)" : "",
            (mem.hwmAfterKb - mem.rssBeforeKb) * 1024.0 / kRows);
    else
        std::printf("  VmHWM  %ld kB -> %ld kB: the open stayed below an earlier peak (no per-row figure)\n",
                    mem.hwmBeforeKb, mem.hwmAfterKb);
    std::printf("  heap in use: dataset %.0f bytes per row, direct QString rows %.0f bytes per row\n",
                static_cast<double>(mem.heapDataSet) / kRows, static_cast<double>(mem.heapDirect) / kRows);
    // Compares resident growth with heap in use per row: 600 against 500 bytes gives a ratio of
    // 1.20.
    const double kept = (mem.rssAfterKb - mem.rssBeforeKb) * 1024.0 / kRows,
                 inUse = static_cast<double>(mem.heapDataSet) / kRows;
    std::printf("  kept per row / in use per row: %.0f / %.0f bytes, ratio %.2f (goal <= 1.20)\n", kept,
                inUse, inUse > 0 ? kept / inUse : 0.0);
    std::printf("  process VmHWM at the end of all runs: %ld kB\n", end.hwmKb);
    // The size comparison only reports. A failure prints its text, and the program still returns
    // 0.
    try {
        const auto [json, rows] = oneRowAnswerBytes();
        std::printf(
            "\nOne-row answer of the same select (11 columns): JSON %zu bytes, binary rows %zu bytes\n", json,
            rows);
    } catch (const std::exception& e) {
        std::printf("\nOne-row answer: %s\n", e.what());
    }

    // Clears the configuration directory before the temporary folder is destroyed at exit.
    config::TModelConfiguracao::SetDirectory(QString());
    // Stops the fixture here, while QCoreApplication still exists, instead of leaving it to static
    // destruction.
    gPooler.reset();
    return 0;
}
