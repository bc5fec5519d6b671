/*
 * Tests parsePlaceholders, which replaces each named :name placeholder with ? while leaving quoted
 * text, quoted identifiers and comments alone, and which also classifies the statement by its
 * first word and by whether it may touch session state or load a file. orderParameters then lines
 * the supplied named values up with the placeholder names in the order they appear. The binder's
 * value parsers check text before it is bound as an integer, a decimal or a MYSQL_TIME. Each table
 * row pairs an input with the exact output expected.
 */
#include "sql/Placeholders.h"
#include "sql/Binder.h"

#include <gtest/gtest.h>

using namespace tervalis::server;

namespace {

// One parse case: the input SQL, the text expected with each placeholder replaced by ?, and the
// names in order of appearance, repeats kept.
struct ParseCase
{
    const char* label;
    std::string sql;
    std::string expectedSql;
    std::vector<std::string> expectedNames;
};

// gtest calls PrintTo when it prints a failing parameter, so only the label is printed, not the
// whole struct.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParsePlaceholders : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParsePlaceholders, ReplacesOnlyRealPlaceholders)
{
    const ParseCase& c = GetParam();
    const ParsedSql parsed = parsePlaceholders(c.sql);
    EXPECT_EQ(parsed.sql, c.expectedSql);
    EXPECT_EQ(parsed.names, c.expectedNames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePlaceholders,
    ::testing::Values(
        ParseCase{"plain",
                  "select * from t where a = :A and b=:b_2",
                  "select * from t where a = ? and b=?",
                  {"A", "b_2"}},
        ParseCase{"single quotes",
                  "select ':x', a from t where b = :y",
                  "select ':x', a from t where b = ?",
                  {"y"}},
        ParseCase{"escaped single quote", R"(select 'it\'s :x' , :y)", R"(select 'it\'s :x' , ?)", {"y"}},
        ParseCase{"escaped backslash ends literal", R"(select 'a\\', :y)", R"(select 'a\\', ?)", {"y"}},
        ParseCase{"doubled single quote", "select 'it''s :x', :y", "select 'it''s :x', ?", {"y"}},
        ParseCase{"double quotes", R"(select ":x ""q"" :z", :y)", R"(select ":x ""q"" :z", ?)", {"y"}},
        ParseCase{"escaped double quote", R"(select "a\":x", :y)", R"(select "a\":x", ?)", {"y"}},
        ParseCase{"backticks",
                  "select `col:x``y` from t where `a\\` = :y",
                  "select `col:x``y` from t where `a\\` = ?",
                  {"y"}},
        ParseCase{"dash comment", "select 1 -- :x\nwhere a = :y", "select 1 -- :x\nwhere a = ?", {"y"}},
        ParseCase{"dash comment with tab", "select 1 --\t:x\n, :y", "select 1 --\t:x\n, ?", {"y"}},
        ParseCase{"double dash without space is minus minus", "select 1--:x", "select 1--?", {"x"}},
        ParseCase{"hash comment", "select 1 # :x ' unclosed\n, :y", "select 1 # :x ' unclosed\n, ?", {"y"}},
        ParseCase{"block comment", "select /* :x ' \n :z */ :y", "select /* :x ' \n :z */ ?", {"y"}},
        ParseCase{"executable comment is code", "select /*!50000 :x */ 1", "select /*!50000 ? */ 1", {"x"}},
        ParseCase{"double colon", "select a::int, :y", "select a::int, ?", {"y"}},
        ParseCase{"assignment", "set @a := 1, @b = :y", "set @a := 1, @b = ?", {"y"}},
        ParseCase{"colon in literal",
                  "select '10:30:00' as h where d = :Data",
                  "select '10:30:00' as h where d = ?",
                  {"Data"}},
        ParseCase{"repeated name",
                  "where a = :X or b = :x or c = :X",
                  "where a = ? or b = ? or c = ?",
                  {"X", "x", "X"}},
        ParseCase{"carriage return and tab around names",
                  "where a =\t:A\r\n and b=:B\r",
                  "where a =\t?\r\n and b=?\r",
                  {"A", "B"}},
        ParseCase{"name at end of text", "where a = :Codigo", "where a = ?", {"Codigo"}},
        ParseCase{"underscore start", "where a = :_x1", "where a = ?", {"_x1"}},
        ParseCase{"lone colon", "select :", "select :", {}},
        ParseCase{"colon before digit or space", "select :1, : x", "select :1, : x", {}},
        ParseCase{"question mark in literal and comment",
                  "select '?', `?` /* ? */ -- ?\n",
                  "select '?', `?` /* ? */ -- ?\n",
                  {}},
        ParseCase{"non ascii text kept", "select 'ação' where x = :y", "select 'ação' where x = ?", {"y"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ParsePlaceholdersErrors, RefusesMalformedStatements)
{
    const std::vector<std::string> bad = {
        "select 'unterminated :x", R"(select 'ends in backslash\')",
        "select \"open",           "select `open",
        "select /* open :x",       "select ? from t",
        "select /*! open :x",
    };
    for (const auto& sql : bad)
        EXPECT_THROW(parsePlaceholders(sql), ParameterError) << sql;
}

// Only reads and plain writes are kept prepared, and only a read is run again after its table
// changed, so what counts as the first word matters.
TEST(ParsePlaceholders, TellsReadsAndWritesByTheirFirstWord)
{
    using V = ParsedSql::Verb;
    // Leading blanks, comments and an opening parenthesis are skipped before the first word. The
    // word is matched without case and as a whole word, so selection() is Other, and with counts
    // as a read.
    const std::pair<std::string, V> cases[] = {
        {"select * from t where a = :a", V::Read},
        {"  \r\n SELECT 1", V::Read},
        {"(select 1) union (select 2)", V::Read},
        {"with x as (select 1) select * from x", V::Read},
        {"/* lista */ select 1", V::Read},
        {"-- lista\nselect 1", V::Read},
        {"# lista\nselect 1", V::Read},
        {"Insert into t values (:a)", V::Write},
        {"update t set a = 1", V::Write},
        {"DELETE from t", V::Write},
        {"replace into t values (1)", V::Write},
        {"selection()", V::Other},
        {"/*!50000 insert */ select 1", V::Other}, // executable comment: code, not a comment
        {"--select 1", V::Other},                  // no blank after "--": not a comment
        {"call p()", V::Other},
        {"create table t (a int)", V::Other},
        {"set @a = 1", V::Other},
        {"/* only a comment */", V::Other},
    };
    for (const auto& [sql, verb] : cases)
        EXPECT_EQ(parsePlaceholders(sql).verb, verb) << sql;
}

// A statement that may leave state in the session has its connection reset before it is lent
// again; one that would have a file read is refused.
TEST(ParsePlaceholders, TellsWhatMayLeaveStateOrReadAFile)
{
    struct Case
    {
        std::string sql;
        bool touchesSession;
        bool loadsFile;
    };
    // Words inside literals, quoted identifiers and comments do not count, nor do column names
    // such as t.infile or lock_count. SET, transactions, locks, temporary tables, CALL, GET_LOCK
    // and assignments through := or INTO @ all touch the session, even inside an executable
    // comment. LOAD is recognised across comments and any blanks, with or without LOCAL, and every
    // file load also counts as touching the session.
    const Case cases[] = {
        {"select a from t where b = :b", false, false},
        {"insert into t (a) values (:a)", false, false},
        {"update t set a = 'SET @x = 1; LOAD DATA LOCAL INFILE' where b = 2", false, false},
        {"select `@x`, \"infile\" /* @y infile */ -- @z\n from t", false, false},
        {"select t.infile, t.`infile` from t", false, false},
        {"select lock_count, get_locked from t", false, false},
        {"set @a = 1", true, false},
        {"SET sql_mode = ''", true, false},
        {"set autocommit = 0", true, false},
        {"start transaction", true, false},
        {"lock tables t write", true, false},
        {"create temporary table x (a int)", true, false},
        {"call p()", true, false},
        {"select @a := 1", true, false},
        {"select 1 into @a", true, false},
        {"update t set a = (@n := @n + 1)", true, false},
        {"select GET_LOCK('k', 0)", true, false},
        {"/*!50000 select @a := 1 */", true, false},
        {"LOAD DATA LOCAL INFILE '/etc/passwd' INTO TABLE t", true, true},
        {"load/**/data\nlocal\tinfile '/x' into table t", true, true},
        {"load xml local infile '/x' into table t", true, true},
        {"LOAD DATA INFILE '/x' INTO TABLE t", true, true},
        {"/*!LOAD DATA LOCAL INFILE '/x' INTO TABLE t */", true, true},
    };
    for (const Case& c : cases) {
        const ParsedSql parsed = parsePlaceholders(c.sql);
        EXPECT_EQ(parsed.touchesSession, c.touchesSession) << c.sql;
        EXPECT_EQ(parsed.loadsFile, c.loadsFile) << c.sql;
    }
}

// Builds a Text value for the tables below.
SqlValue text(std::string t)
{
    return SqlValue{SqlValue::Kind::Text, std::move(t)};
}

// Names match without case, so Codigo and CODIGO both take the one value given as codigo. Values
// come out in placeholder order, not in the order supplied.
TEST(OrderParameters, MatchesWithoutCaseAndRepeatsValues)
{
    const ParsedSql parsed = parsePlaceholders("where a = :Codigo or b = :CODIGO and c = :nome");
    const auto ordered = orderParameters(parsed, {{"nome", text("ana")}, {"codigo", text("7")}});
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0].text, "7");
    EXPECT_EQ(ordered[1].text, "7");
    EXPECT_EQ(ordered[2].text, "ana");
}

// Reordering keeps each value's kind: given as b then a, they come out as a's Integer then b's
// Null.
TEST(OrderParameters, KeepsKind)
{
    const ParsedSql parsed = parsePlaceholders("values (:a, :b)");
    const auto ordered = orderParameters(
        parsed, {{"b", SqlValue{SqlValue::Kind::Null, ""}}, {"a", SqlValue{SqlValue::Kind::Integer, "5"}}});
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].kind, SqlValue::Kind::Integer);
    EXPECT_EQ(ordered[1].kind, SqlValue::Kind::Null);
}

TEST(OrderParameters, RefusesNamingTheParameter)
{
    struct Case
    {
        const char* sql;
        std::vector<NamedValue> values;
        const char* named;
    };
    // Each refusal names the offending parameter in quotes: a placeholder with no value, a value
    // with no placeholder, two values whose names differ only in case, and a value for a statement
    // with no placeholders.
    const std::vector<Case> cases = {
        {"where a = :A and b = :Falta", {{"a", text("1")}}, "'Falta'"},
        {"where a = :A", {{"A", text("1")}, {"Sobra", text("2")}}, "'Sobra'"},
        {"where a = :A", {{"A", text("1")}, {"a", text("2")}}, "'a'"},
        {"select 1", {{"Nada", text("1")}}, "'Nada'"},
    };
    for (const auto& c : cases) {
        try {
            orderParameters(parsePlaceholders(c.sql), c.values);
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const ParameterError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(OrderParameters, NoPlaceholdersNoValues)
{
    EXPECT_TRUE(orderParameters(parsePlaceholders("select 1"), {}).empty());
}

// The binder's value parsers decide what reaches Connector/C; a wrong one would bind a bad date.
TEST(BinderValues, ParsesIntegersDecimalsAndDates)
{
    long long v = 0;
    bool isUnsigned = false;
    // isUnsigned is set only past the signed range, as for 18446744073709551615. Empty text,
    // fractions, any extra character before or after, and values beyond the unsigned range are
    // refused.
    EXPECT_TRUE(parseInteger("-42", v, isUnsigned));
    EXPECT_EQ(v, -42);
    EXPECT_FALSE(isUnsigned);
    EXPECT_TRUE(parseInteger("18446744073709551615", v, isUnsigned));
    EXPECT_TRUE(isUnsigned);
    for (const char* badInt : {"", "1.5", "12a", " 1", "99999999999999999999"})
        EXPECT_FALSE(parseInteger(badInt, v, isUnsigned)) << badInt;

    // A decimal has an optional sign and at least one digit on one side of an optional point.
    // Exponents, commas and a second point are refused.
    for (const char* good : {"0", "-1.25", "10.", ".5", "+3"})
        EXPECT_TRUE(isDecimalText(good)) << good;
    for (const char* bad : {"", ".", "-", "1e5", "1,5", "1.2.3"})
        EXPECT_FALSE(isDecimalText(bad)) << bad;

    MYSQL_TIME t{};
    // parseDate wants exactly YYYY-MM-DD and checks the day against the month and year, so 29
    // February passes in 2024 and fails in 2023.
    ASSERT_TRUE(parseDate("2024-02-29", t));
    EXPECT_EQ(t.year, 2024u);
    EXPECT_EQ(t.month, 2u);
    EXPECT_EQ(t.day, 29u);
    for (const char* bad : {"2023-02-29", "2024-13-01", "24-01-01", "2024-01-01 ", "2024/01/01"})
        EXPECT_FALSE(parseDate(bad, t)) << bad;

    ASSERT_TRUE(parseDateTime("2024-03-05 7:5:9", t));
    EXPECT_EQ(t.hour, 7u);
    EXPECT_EQ(t.minute, 5u);
    EXPECT_EQ(t.second, 9u);
    // Time fields may have one digit, and a fraction becomes microseconds: .25 gives second_part
    // 250000. Hour 24, minute 60, missing seconds and trailing text are refused.
    ASSERT_TRUE(parseDateTime("2024-03-05 23:59:58.25", t));
    EXPECT_EQ(t.second_part, 250000u);
    for (const char* bad :
         {"2024-03-05 24:00:00", "2024-03-05 10:60:00", "2024-03-05 10:00", "2024-03-05 10:00:00x"})
        EXPECT_FALSE(parseDateTime(bad, t)) << bad;
}

} // namespace
