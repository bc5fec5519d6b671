// Pieces of the pooler's backups that need no database: row counting in a dump, the manifest,
// retention, the daily time, the settings and how client tools are started.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/PoolerConfig.h"
#include "managed/Backup.h"
#include "managed/ClientTool.h"

namespace fs = std::filesystem;
using namespace tervalis::server;

namespace {

// One dump text and the row count expected per table; tables absent from the map must not appear
// in the counts.
struct CountCase
{
    const char* name;
    std::string dump;
    std::map<std::string, std::uint64_t> expected;
};

class DumpRowCounterTest : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(DumpRowCounterTest, CountsRowsWhateverTheChunking)
{
    const CountCase& c = GetParam();
    // Every split point: the dump arrives in pipe-sized pieces that cut anywhere.
    for (std::size_t cut = 0; cut <= c.dump.size(); ++cut) {
        // A fresh counter for each split point, so no state carries over between cuts.
        DumpRowCounter counter;
        // Cut 0 makes the first feed empty and cut equal to the size makes the second feed empty,
        // so empty input is also covered.
        counter.feed(std::string_view(c.dump).substr(0, cut));
        counter.feed(std::string_view(c.dump).substr(cut));
        // finish() ends the stream, after which counts() is compared whole: a missing or extra
        // table fails.
        counter.finish();
        ASSERT_EQ(counter.counts(), c.expected) << "cut at " << cut;
    }
}

// Each case's name becomes the test's suffix. Only top-level parenthesised groups after VALUES are
// rows: a column list, parentheses inside quoted text or a binary literal, and a function call's
// parentheses are not. A created table with no inserts counts 0, while the view placeholder inside
// a versioned comment and the commented-out INSERT leave no entry.
INSTANTIATE_TEST_SUITE_P(
    Dumps, DumpRowCounterTest,
    ::testing::Values(
        CountCase{
            "rows_on_their_own_lines",
            "CREATE TABLE `a` (\n  `X` int\n);\nINSERT INTO `a` VALUES\n(1,'x'),\n(2,'y'),\n(3,NULL);\n",
            {{"a", 3}}},
        CountCase{"one_line_extended_insert",
                  "CREATE TABLE `a` (x int);\nINSERT INTO `a` VALUES (1),(2);\nINSERT INTO `a` VALUES (3);\n",
                  {{"a", 3}}},
        CountCase{
            "parentheses_quotes_and_escapes_in_texts",
            "INSERT INTO `t` VALUES (1,'a (b), c'),(2,'it\\'s (x'),(3,'dup''(s'),(4,'bs\\\\'),(5,'\\n;(');\n",
            {{"t", 5}}},
        CountCase{"empty_table_and_view_placeholders",
                  "CREATE TABLE `vazia` (\n  `CODIGO` int\n);\n/*!50001 CREATE TABLE `v` (x int) */;\n-- "
                  "INSERT INTO `c` VALUES (1);\n",
                  {{"vazia", 0}}},
        CountCase{"column_list_is_not_a_row", "INSERT INTO `t` (`A`, `B`) VALUES (1,2),(3,4);\n", {{"t", 2}}},
        CountCase{"binary_and_functions",
                  "INSERT INTO `t` VALUES (0x28,_binary 'a)(b',CONCAT('x')),(2,0x,NULL);\n",
                  {{"t", 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A manifest with every field set, used as the base for the round-trip and retention fixtures;
// sha256 is 64 characters long.
BackupManifest sampleManifest()
{
    BackupManifest m;
    m.pooler = "tervalis";
    m.schema = "tervalis";
    m.reason = "manual";
    m.createdAt = "2026-01-02T03:04:05Z";
    m.createdEpoch = 1767323045;
    m.file = "tervalis-tervalis-20260102T030405Z-manual.sql.gz";
    m.bytes = 10;
    m.sqlBytes = 100;
    m.sha256 = std::string(64, 'a');
    m.schemaVersion = 4;
    m.migrations = {1, 2, 3, 4};
    m.rows = {{"cad_clientes", 100000}, {"finan_contas_receber", 1000000}, {"vazia", 0}};
    return m;
}

TEST(BackupManifest, RoundTripsAndRefusesWhatCouldMisleadARestore)
{
    const BackupManifest m = sampleManifest();
    // Serialised and parsed back, the fields restore depends on must come out equal.
    const BackupManifest back = BackupManifest::fromJson(m.toJson());
    EXPECT_EQ(back.rows, m.rows);
    EXPECT_EQ(back.migrations, m.migrations);
    EXPECT_EQ(back.sha256, m.sha256);
    EXPECT_EQ(back.file, m.file);
    EXPECT_EQ(back.createdEpoch, m.createdEpoch);

    // Each case swaps the first occurrence of one piece of the JSON text for another, so the
    // pieces follow toJson's layout of a key, a colon and a space.
    struct Bad
    {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"file outside the folder", "\"file\": \"tervalis-", "\"file\": \"../tervalis-"},
        {"short checksum", std::string(64, 'a'), "abc"},
        {"negative row count", "\"vazia\": 0", "\"vazia\": -1"},
        {"unknown format", "\"format\": 1", "\"format\": 2"},
        {"no rows", "\"rows\"", "\"linhas\""},
    };
    for (const Bad& c : cases) {
        std::string json = m.toJson();
        const auto at = json.find(c.from);
        // If toJson's text changes, the search fails here rather than testing an unchanged, valid
        // manifest.
        ASSERT_NE(at, std::string::npos) << c.what;
        json.replace(at, c.from.size(), c.to);
        EXPECT_THROW(BackupManifest::fromJson(json), std::runtime_error) << c.what;
    }
}

// mkdtemp makes a fresh directory with a unique name; the destructor removes it with all its
// contents and ignores errors.
struct TempDir
{
    fs::path path;
    TempDir()
    {
        char t[] = "/tmp/tvbu-XXXXXX";
        path = mkdtemp(t);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Writes the three files of one backup, named tervalis-<pooler>-<stamp>-<reason>: the dump, its
// .sha256 file and the .json manifest. Only the manifest carries real content.
void fakeBackup(const fs::path& dir, const std::string& stamp, std::int64_t epoch,
                const std::string& reason = "daily", const std::string& pooler = "tervalis")
{
    BackupManifest m = sampleManifest();
    m.pooler = pooler;
    m.reason = reason;
    const std::string base = "tervalis-" + pooler + "-" + stamp + "-" + reason;
    m.file = base + ".sql.gz";
    m.createdEpoch = epoch;
    std::ofstream(dir / m.file) << "x";
    std::ofstream(dir / (m.file + ".sha256")) << "x";
    std::ofstream(dir / (base + ".json")) << m.toJson();
}

TEST(BackupRetention, KeepsTheNewestByCountAndAgeAndNeverTheLastOne)
{
    const std::int64_t now = 1800000000;
    const std::int64_t day = 86400;
    struct Case
    {
        const char* name;
        int keepCount, keepDays;
        // Ages ascend, so index 0 is always the newest backup.
        std::vector<std::int64_t> agesInDays; // one backup per entry
        std::size_t kept;
    } cases[] = {
        {"count", 3, 365, {0, 1, 2, 3, 4}, 3},
        {"age", 100, 7, {0, 1, 6, 8, 30}, 3},
        {"both", 2, 7, {0, 1, 2, 30}, 2},
        {"the newest survives even when old", 5, 7, {40, 50}, 1},
    };
    for (const Case& c : cases) {
        TempDir t;
        for (std::size_t i = 0; i < c.agesInDays.size(); ++i)
            fakeBackup(t.path, "2027010" + std::to_string(i) + "T000000Z", now - c.agesInDays[i] * day);
        // A file that is not a backup must be neither listed nor removed.
        std::ofstream(t.path / "notas.txt") << "not a backup";
        const auto removed = pruneBackups(t.path, {c.keepCount, c.keepDays},
                                          std::chrono::system_clock::from_time_t(now), "tervalis");
        const auto left = listBackups(t.path);
        EXPECT_EQ(left.size(), c.kept) << c.name;
        EXPECT_EQ(removed.size(), c.agesInDays.size() - c.kept) << c.name;
        ASSERT_FALSE(left.empty()) << c.name;
        // The survivor at the front of the listing is the newest backup.
        EXPECT_EQ(left.front().manifest.createdEpoch, now - c.agesInDays.front() * day) << c.name;
        for (const auto& r : removed) {
            EXPECT_FALSE(fs::exists(r)) << c.name;
            // The checksum file goes along with each removed dump.
            EXPECT_FALSE(fs::exists(r.string() + ".sha256")) << c.name;
        }
        EXPECT_TRUE(fs::exists(t.path / "notas.txt")) << c.name;
    }
}

// On-demand backups are kept apart from the scheduled ones; the newest backup at least a day old
// survives whatever came after it; another pooler's backups are not touched.
TEST(BackupRetention, OnDemandBackupsNeverPushOutTheScheduledOnes)
{
    const std::int64_t now = 1800000000;
    const std::int64_t hour = 3600;
    struct Entry
    {
        std::int64_t ageInHours;
        const char* reason;
        const char* pooler;
    };
    struct Case
    {
        const char* name;
        RetentionPolicy policy;
        std::vector<Entry> backups;    // newest first
        std::vector<std::size_t> kept; // indices into backups
    } cases[] = {
        {"fifteen on-demand after a daily",
         {14, 30, 5, 4},
         {{0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {0, "manual", "tervalis"},
          {1, "manual", "tervalis"},
          {1, "manual", "tervalis"},
          {1, "manual", "tervalis"},
          {1, "manual", "tervalis"},
          {1, "manual", "tervalis"},
          {30, "daily", "tervalis"}},
         {0, 1, 2, 3, 4, 15}},
        {"scheduled by their own count",
         {2, 30, 1, 4},
         {{1, "manual", "tervalis"},
          {2, "daily", "tervalis"},
          {3, "pre-migration", "tervalis"},
          {4, "daily", "tervalis"},
          {5, "manual", "tervalis"}},
         {0, 1, 2}},
        {"the newest a day old survives the age limit",
         {14, 1, 5, 4},
         {{1, "daily", "tervalis"},
          {2, "manual", "tervalis"},
          {24 * 5, "daily", "tervalis"},
          {24 * 6, "daily", "tervalis"}},
         {0, 1, 2}},
        {"the newest a day old survives the count",
         {1, 30, 1, 4},
         {{1, "daily", "tervalis"},
          {2, "daily", "tervalis"},
          {30, "daily", "tervalis"},
          {40, "daily", "tervalis"}},
         {0, 2}},
        {"another pooler's backups stay",
         {1, 30, 1, 4},
         {{1, "daily", "tervalis"}, {2, "daily", "outro"}, {3, "daily", "outro"}, {4, "daily", "tervalis"}},
         {0, 1, 2}},
    };
    for (const Case& c : cases) {
        TempDir t;
        std::vector<fs::path> dumps;
        for (std::size_t i = 0; i < c.backups.size(); ++i) {
            const Entry& e = c.backups[i];
            // The seconds field 10+i keeps each name distinct for up to 90 entries.
            const std::string stamp = "20270101T0000" + std::to_string(10 + i) + "Z";
            // Subtracting i seconds makes the epochs strictly decrease with the index even where
            // the hours are equal, so "newest first" is an exact order.
            fakeBackup(t.path, stamp, now - e.ageInHours * hour - static_cast<std::int64_t>(i), e.reason,
                       e.pooler);
            // Rebuilds the dump's name with the same pattern fakeBackup uses.
            dumps.push_back(t.path /
                            ("tervalis-" + std::string(e.pooler) + "-" + stamp + "-" + e.reason + ".sql.gz"));
        }
        pruneBackups(t.path, c.policy, std::chrono::system_clock::from_time_t(now), "tervalis");
        for (std::size_t i = 0; i < dumps.size(); ++i) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
            EXPECT_EQ(fs::exists(dumps[i]), kept) << c.name << ", backup " << i;
        }
        // The listing counts the other pooler's backups too, so listBackups does not filter by
        // pooler.
        EXPECT_EQ(listBackups(t.path).size(), c.kept.size()) << c.name;
    }
}

TEST(BackupFolder, BelongsToOneDatabase)
{
    TempDir t;
    const fs::path dir = t.path / "backups";
    EXPECT_TRUE(claimBackupDir(dir, t.path / "a" / "data"));
    // Claiming again for the database that already owns the folder succeeds.
    EXPECT_TRUE(claimBackupDir(dir, t.path / "a" / "data")) << "the same database again";
    EXPECT_TRUE(claimBackupDir(dir, t.path / "a" / "x" / ".." / "data"))
        << "the same folder written otherwise";
    try {
        // A second database's claim throws, and the message names the database that owns the
        // folder.
        claimBackupDir(dir, t.path / "b" / "data");
        ADD_FAILURE() << "a second database took the folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((t.path / "a" / "data").string()), std::string::npos)
            << e.what();
    }
    // Masking with perms::all drops non-permission bits, leaving exactly 0700.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    // A folder that cannot be made now is no reason to refuse: the backup into it fails visibly.
    std::ofstream(t.path / "arquivo") << "não é uma pasta";
    // The parent is a regular file, so the folder cannot be made, and the claim returns false
    // instead of throwing.
    EXPECT_FALSE(claimBackupDir(t.path / "arquivo" / "copias", t.path / "a" / "data"));
}

TEST(BackupSchedule, NextDailyRunIsTheNextOccurrenceOfTheLocalTime)
{
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    // tm_mon counts from zero, so 5 is June; tm_isdst -1 lets mktime work out daylight saving for
    // the local zone.
    tm.tm_mon = 5;
    tm.tm_mday = 10;
    tm.tm_hour = 1;
    tm.tm_min = 30;
    tm.tm_isdst = -1;
    const auto at0130 = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    auto localOf = [](std::chrono::system_clock::time_point t) {
        const std::time_t tt = std::chrono::system_clock::to_time_t(t);
        std::tm out{};
        localtime_r(&tt, &out);
        return out;
    };
    // The run time is given in minutes after local midnight: 120 is 02:00, still ahead of 01:30 on
    // the same day.
    const std::tm sameDay = localOf(tervalis::server::nextDailyRun(at0130, 2 * 60));
    EXPECT_EQ(sameDay.tm_mday, 10);
    EXPECT_EQ(sameDay.tm_hour, 2);
    EXPECT_EQ(sameDay.tm_min, 0);
    // 90 minutes is 01:30, the current time itself, so it counts as passed and the run moves to
    // the 11th.
    const std::tm nextDay = localOf(tervalis::server::nextDailyRun(at0130, 60 + 30));
    EXPECT_EQ(nextDay.tm_mday, 11) << "the time just passed waits for tomorrow";
    EXPECT_EQ(nextDay.tm_hour, 1);
}

TEST(BackupSettings, ManagedPoolersBackUpDailyByDefaultAndExternalOnesAreRefused)
{
    const std::string head = "[auth]\nmode = none\n";
    const PoolerConfig d = PoolerConfig::parse(head + "[pooler:a]\ndata_dir = dados/a\n", "/srv/lab");
    ASSERT_EQ(d.poolers.size(), 1u);
    // With data_dir dados/a under /srv/lab, the default folder is backups beside the data folder:
    // /srv/lab/dados/backups. The default time is 02:00.
    EXPECT_EQ(d.poolers[0].backupDir, fs::path("/srv/lab/dados/backups"));
    EXPECT_EQ(d.poolers[0].backupMinute, 2 * 60);

    const PoolerConfig c =
        PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\nbackup_dir = /mnt/copias\nbackup_time = "
                                   "23:45\nbackup_keep = 3\nbackup_keep_days = 9\n",
                            "/srv");
    EXPECT_EQ(c.poolers[0].backupDir, fs::path("/mnt/copias"));
    EXPECT_EQ(c.poolers[0].backupMinute, 23 * 60 + 45);
    EXPECT_EQ(c.poolers[0].backupKeep, 3);
    EXPECT_EQ(c.poolers[0].backupKeepDays, 9);
    // "off" leaves backupMinute empty, so no daily backup is scheduled.
    EXPECT_FALSE(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\nbackup_time = off\n", "/")
                     .poolers[0]
                     .backupMinute);

    // 24:00 is past the last minute of the day, "2h" is not HH:MM, and keeping zero backups is
    // refused.
    for (const char* bad : {"backup_time = 24:00", "backup_time = 2h", "backup_keep = 0"})
        EXPECT_THROW(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\n" + bad + "\n", "/"), ConfigError)
            << bad;
    // Each of these resolves to /srv/a or a folder inside it, so the backups would sit inside the
    // data folder.
    for (const char* inside : {"backup_dir = a/copias", "backup_dir = a", "backup_dir = ./a/"})
        EXPECT_THROW(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\n" + inside + "\n", "/srv"),
                     ConfigError)
            << inside;
    // "ab" only shares a text prefix with "a", so paths are compared by components.
    EXPECT_NO_THROW(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\nbackup_dir = ab\n", "/srv"));
    // The trailing slash on data_dir does not hide the nesting.
    EXPECT_THROW(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a/\nbackup_dir = a/copias\n", "/srv"),
                 ConfigError);
    // A pooler with a host and a password_env takes no backup settings.
    EXPECT_THROW(
        PoolerConfig::parse(head + "[pooler:a]\nhost = db\npassword_env = PATH\nbackup_dir = /x\n", "/"),
        ConfigError);

    // On-demand backups: their own count and rate, with defaults.
    EXPECT_EQ(d.poolers[0].backupManualKeep, 5);
    EXPECT_EQ(d.poolers[0].backupManualPerHour, 4);
    const PoolerConfig m = PoolerConfig::parse(
        head + "[pooler:a]\ndata_dir = a\nbackup_manual_keep = 7\nbackup_manual_per_hour = 2\n", "/srv");
    EXPECT_EQ(m.poolers[0].backupManualKeep, 7);
    EXPECT_EQ(m.poolers[0].backupManualPerHour, 2);
    for (const char* bad : {"backup_manual_keep = 0", "backup_manual_per_hour = 0"})
        EXPECT_THROW(PoolerConfig::parse(head + "[pooler:a]\ndata_dir = a\n" + bad + "\n", "/"), ConfigError)
            << bad;
    // Two databases of one file never share a backup folder (the default one included).
    EXPECT_THROW(
        PoolerConfig::parse(head + "[pooler:a]\ndata_dir = d/a\n[pooler:b]\ndata_dir = d/b\n", "/srv"),
        ConfigError);
    EXPECT_NO_THROW(PoolerConfig::parse(
        head + "[pooler:a]\ndata_dir = d/a\n[pooler:b]\ndata_dir = d/b\nbackup_dir = d/copias-b\n", "/srv"));
}

// A stand-in client program that reports what it was given.
TEST(ClientTool, SecretsTravelOnlyInAPrivateDefaultsFileAndTheEnvironmentIsClean)
{
    TempDir t;
    const fs::path fake = t.path / "fake-client";
    // The script prints its arguments, the mode and content of the file named by its first
    // argument once "--defaults-file=" is stripped, and every variable of its environment.
    std::ofstream(fake) << "#!/bin/sh\n"
                           "echo \"ARGS $*\"\n"
                           "f=${1#--defaults-file=}\n"
                           "echo \"MODE $(stat -c %a \"$f\")\"\n"
                           "cat \"$f\"\n"
                           "env | sed 's/^/ENV /'\n";
    fs::permissions(fake, fs::perms::owner_all);
    // Set in the test's own environment, so any leak into the child would show in its output.
    setenv("MYSQL_PWD", "vazou-pelo-ambiente", 1);
    const std::string password = "s3nha \"com\" \\aspas";
    std::string out;
    fs::path defaults;
    {
        ClientAccount account;
        account.socket = "/tmp/x.sock";
        account.user = "copia";
        account.password = password;
        ClientTool tool({"fake-client"}, t.path, account);
        tool.run({"--single-transaction", "tervalis"},
                 [&](const char* d, std::size_t n) { out.append(d, n); });
        const auto args = out.substr(0, out.find('\n'));
        // 16 is the length of "--defaults-file=".
        defaults = args.substr(args.find("--defaults-file=") + 16);
        // The path ends at the first space, where the next argument begins.
        defaults = defaults.string().substr(0, defaults.string().find(' '));
    }
    unsetenv("MYSQL_PWD");
    const std::string args = out.substr(0, out.find('\n'));
    // The password never appears on the command line.
    EXPECT_EQ(args.find("s3nha"), std::string::npos) << args;
    EXPECT_NE(args.find("--single-transaction tervalis"), std::string::npos) << args;
    EXPECT_NE(out.find("MODE 600"), std::string::npos) << out;
    // Inside the quoted value, quotes and backslashes are escaped with a backslash.
    EXPECT_NE(out.find("password=\"s3nha \\\"com\\\" \\\\aspas\""), std::string::npos) << out;
    EXPECT_NE(out.find("user=\"copia\""), std::string::npos) << out;
    EXPECT_EQ(out.find("vazou-pelo-ambiente"), std::string::npos) << out;
    // No HOME in the child means the parent's environment was not passed on.
    EXPECT_EQ(out.find("ENV HOME="), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(defaults)) << "the defaults file goes with the tool";
}

TEST(ClientTool, AFailingProgramReportsItsOwnErrorText)
{
    TempDir t;
    const fs::path fake = t.path / "fake-client";
    std::ofstream(fake) << "#!/bin/sh\necho 'Access denied for user' >&2\nexit 2\n";
    fs::permissions(fake, fs::perms::owner_all);
    // Only the socket is set, as the first member of the aggregate.
    ClientTool tool({"fake-client"}, t.path, ClientAccount{"/tmp/x.sock"});
    try {
        tool.run({});
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Access denied for user"), std::string::npos) << e.what();
        // The failure message includes the exit code as well as the program's stderr text.
        EXPECT_NE(std::string(e.what()).find("código 2"), std::string::npos) << e.what();
    }
}

} // namespace
