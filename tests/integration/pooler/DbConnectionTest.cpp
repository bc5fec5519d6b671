// The pooler's own database connection against a real MariaDB (a fixture's managed server).
#include <gtest/gtest.h>
#include <mysql.h>

#include <stdexcept>
#include <string>

#include "fixtures/PoolerProcess.h"
#include "pool/DbConnection.h"
#include "pool/PoolerError.h"

using namespace tervalis::server;
using tervalis::testing::PoolerProcess;

namespace {

// Runs `sql` as the database's administrator (the operating-system user, over the socket).
void runAsAdministrator(const PoolerProcess& p, const std::string& sql)
{
    MYSQL* conn = mysql_init(nullptr);
    const bool ok =
        mysql_real_connect(conn, nullptr, "root", nullptr, nullptr, 0, p.socketPath().c_str(), 0) &&
        mysql_real_query(conn, sql.data(), sql.size()) == 0;
    const std::string error = mysql_error(conn);
    mysql_close(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + error);
}

std::string countRows(DbConnection& conn, const std::string& table)
{
    const std::string sql = "SELECT COUNT(*) FROM " + table;
    if (mysql_real_query(conn.handle(), sql.data(), sql.size()) != 0)
        conn.fail();
    MYSQL_RES* r = mysql_store_result(conn.handle());
    const std::string n = mysql_fetch_row(r)[0];
    mysql_free_result(r);
    return n;
}

} // namespace

// Even where the server would take a local file (its local_infile on), the pooler's connection
// sends none: the server names the file, and the client library would read it with the pooler's
// rights, whatever statement it was sent.
TEST(DbConnection, SendsNoLocalFileEvenWhenTheServerWouldTakeIt)
{
    PoolerProcess p; // own database: one of its global settings changes
    runAsAdministrator(p, "SET GLOBAL local_infile = 1");
    DbEndpoint e;
    e.socket = p.socketPath();
    e.schema = p.schema();
    e.user = p.dbUser();
    e.password = p.dbPassword();
    DbConnection conn(e);
    conn.run("CREATE TABLE local_file (line TEXT)");
    EXPECT_THROW(conn.run("LOAD DATA LOCAL INFILE '/etc/passwd' INTO TABLE local_file"), PoolerError);
    EXPECT_EQ(countRows(conn, "local_file"), "0");
}
