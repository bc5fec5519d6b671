// What the pooler takes from a request's JSON text is UTF-8 it can pass on and write back.
#include "protocol/Codec.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace tervalis::protocol;

namespace {

struct Case
{
    const char* name;
    std::string sqlInJson;          // the "sql" value as it stands between the quotes
    std::optional<std::string> sql; // what is read; nullopt: refused
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class RequestText : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(RequestText, EscapesGiveUtf8OrAreRefused)
{
    const Case& c = GetParam();
    const std::string json = R"({"pooler":"p","sql":")" + c.sqlInJson + R"("})";
    if (!c.sql) {
        EXPECT_THROW(parseStatementRequest(json), ProtocolError) << json;
        return;
    }
    const StatementRequest r = parseStatementRequest(json);
    EXPECT_EQ(r.sql, *c.sql);
    // Written out and read again, the same text.
    EXPECT_EQ(parseStatementRequest(toJson(r)).sql, *c.sql);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestText,
    ::testing::Values(Case{"pair", R"(SELECT '\ud83d\ude00')", std::string("SELECT '\xF0\x9F\x98\x80'")},
                      Case{"pairUpperCase", R"(\uD83D\uDE00)", std::string("\xF0\x9F\x98\x80")},
                      Case{"accent", R"(a\u00e7\u00e3o)", std::string("a\xC3\xA7\xC3\xA3o")},
                      Case{"backslashThenLetters", R"(\\udc00)", std::string("\\udc00")},
                      Case{"loneSecondHalf", R"(SELECT '\udf85')", std::nullopt},
                      Case{"secondHalfAfterText", R"(\ud83dx\ude00)", std::nullopt},
                      Case{"secondHalfTwice", R"(\ud83d\ude00\ude00)", std::nullopt},
                      Case{"loneFirstHalf", R"(\ud83d)", std::nullopt},
                      Case{"shortEscape", R"(\udc)", std::nullopt}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });
