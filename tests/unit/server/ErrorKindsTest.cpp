// How database error numbers become the pooler's error kinds (and so HTTP statuses).
#include <gtest/gtest.h>

#include "pool/DbConnection.h"
#include "pool/PoolerError.h"
#include "protocol/Codec.h"

namespace {

using tervalis::server::PoolerError;
using K = PoolerError::Kind;

struct Case
{
    unsigned code;
    K kind;
    int status;
};

class ErrorKinds : public ::testing::TestWithParam<Case>
{
};

TEST_P(ErrorKinds, MapToTheirKindAndStatus)
{
    const Case c = GetParam();
    try {
        tervalis::server::throwDbError(c.code, "texto do banco");
        FAIL() << "nada lançado";
    } catch (const PoolerError& e) {
        EXPECT_EQ(e.kind(), c.kind) << c.code;
        EXPECT_EQ(e.code(), static_cast<int>(c.code));
        EXPECT_STREQ(e.what(), "texto do banco");
        EXPECT_EQ(tervalis::protocol::httpStatus(e.kind()), c.status);
        // The kind survives the wire: the client reads back the same kind by its name.
        EXPECT_EQ(tervalis::protocol::kindFromName(tervalis::protocol::kindName(e.kind())), e.kind());
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorKinds,
                         ::testing::Values(Case{2002, K::Unavailable, 503}, // cannot connect
                                           Case{2006, K::Unavailable, 503}, // server gone away
                                           Case{2013, K::Unavailable, 503}, // lost during a query
                                           Case{5014, K::Unavailable, 503}, // write error: broken pipe
                                           Case{5013, K::Unavailable, 503}, // read error
                                           Case{1927, K::Unavailable, 503}, // connection killed
                                           Case{1053, K::Unavailable, 503}, // server shutdown
                                           Case{1213, K::Retry, 409},       // deadlock
                                           Case{1205, K::Retry, 409},       // lock wait time-out
                                           Case{1969, K::Timeout, 504},     // statement time limit
                                           Case{1146, K::Database, 500},    // no such table
                                           Case{1062, K::Database, 500}));  // duplicate key

TEST(ErrorKinds, ConnectionErrorsAreTheOnesThatEndAConnection)
{
    for (unsigned code : {2002u, 2006u, 2013u, 5013u, 5014u, 1927u})
        EXPECT_TRUE(tervalis::server::isConnectionError(code)) << code;
    for (unsigned code : {1146u, 1213u, 1205u, 2031u, 2057u})
        EXPECT_FALSE(tervalis::server::isConnectionError(code)) << code;
    // Other client-library errors are not network failures, but the session is dropped all the same.
    EXPECT_TRUE(tervalis::server::isClientLibraryError(2031));
    EXPECT_FALSE(tervalis::server::isClientLibraryError(1146));
}

TEST(ErrorKinds, EveryKindIsReadBackByTheClient)
{
    using namespace tervalis::protocol;
    for (int i = 0; i <= static_cast<int>(K::Retry); ++i) {
        const auto kind = static_cast<K>(i);
        const ErrorReply back = parseErrorReply(toJson(ErrorReply{kind, "m", {}, 0}));
        EXPECT_EQ(back.kind, kind) << kindName(kind);
    }
    EXPECT_EQ(httpStatus(K::Throttled), 429);
}

} // namespace
