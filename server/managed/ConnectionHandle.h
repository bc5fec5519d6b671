#pragma once

#include <mysql.h>

namespace tervalis::server {

// A Connector/C handle as every connection of the pooler starts: without LOAD DATA LOCAL. With it
// the library sends the server any file of this host the server names in its answer (whatever
// statement was sent), read with the pooler's own rights. Null when out of memory.
inline MYSQL* newConnectionHandle()
{
    MYSQL* conn = mysql_init(nullptr);
    if (conn) {
        const unsigned int off = 0;
        mysql_optionsv(conn, MYSQL_OPT_LOCAL_INFILE, &off);
    }
    return conn;
}

} // namespace tervalis::server
