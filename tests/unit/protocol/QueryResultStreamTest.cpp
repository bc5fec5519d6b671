// A query answer read while it arrives must come out exactly as the whole answer read at once,
// however the bytes were cut on the way, and must fail the same way.
#include <gtest/gtest.h>

#include <random>

#include "protocol/Codec.h"
#include "protocol/ResultWriter.h"

using namespace tervalis::protocol;

namespace {

// An answer as the pooler writes it: multi-byte text, escapes, nulls and a blob column.
std::string answer(std::size_t rows, const ErrorReply* error = nullptr)
{
    std::vector<Column> columns(3);
    columns[0].name = "codigo";
    columns[0].type = "integer";
    columns[1].name = "descrição";
    columns[1].type = "text";
    columns[2].name = "anexo";
    columns[2].type = "blob";
    JsonResultWriter w(columns);
    std::string out;
    w.begin(out);
    for (std::size_t i = 0; i < rows; ++i) {
        w.beginRow(out);
        w.cell(out, std::to_string(i), false);
        if (i % 7 == 3)
            w.nullCell(out);
        else
            w.cell(out, "água \"turva\" \\ nº " + std::to_string(i) + "\n€", false);
        w.cell(out, std::string("\0\x01\xff", 3) + std::to_string(i), true);
        w.endRow(out);
    }
    w.end(out, std::nullopt, error);
    return out;
}

// Feeds the answer in pieces of random size (1 byte to 64 KiB), cutting characters and escapes.
QueryResult streamed(const std::string& json, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> size(1, 64 * 1024);
    QueryResultStream s;
    for (std::size_t at = 0; at < json.size();) {
        const std::size_t n = std::min(size(rng), json.size() - at);
        s.feed(std::string_view(json).substr(at, n));
        at += n;
    }
    return s.finish();
}

} // namespace

TEST(QueryResultStream, SmallAndBigAnswersReadAsTheWholeAnswer)
{
    for (std::size_t rows : {0u, 5u, 40000u}) {
        SCOPED_TRACE(rows);
        const std::string json = answer(rows);
        if (rows == 40000u) {
            ASSERT_GT(json.size(), QueryResultStream::kThreadAbove * 4); // parsed on its own thread
        }
        const QueryResult whole = parseQueryResult(json);
        for (unsigned seed : {1u, 2u}) {
            const QueryResult parts = streamed(json, seed);
            ASSERT_EQ(parts.columns.size(), whole.columns.size());
            EXPECT_EQ(parts.columns[1].name, "descrição");
            EXPECT_EQ(parts.rows, whole.rows);
        }
        if (rows > 3) {
            EXPECT_EQ(whole.rows[3][1], std::nullopt);
            EXPECT_EQ(whole.rows[4][2], std::string("\0\x01\xff", 3) + "4");
        }
    }
}

TEST(QueryResultStream, FailsAsTheWholeAnswerWould)
{
    const ErrorReply late{ErrorReply::Kind::Timeout, "tempo esgotado", {}, 1969};
    struct Case
    {
        const char* label;
        std::string json;
    };
    const std::string big = answer(40000);
    const Case cases[] = {
        {"error after the rows", answer(40000, &late)},
        {"cut short", big.substr(0, big.size() - 100)},
        {"invalid UTF-8", big.substr(0, 600000) + "\xc3(" + big.substr(600000)},
        {"small and broken", "{\"columns\":[],\"rows\":[[1]]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string wholeError, streamError;
        try {
            parseQueryResult(c.json);
        } catch (const std::exception& e) {
            wholeError = e.what();
        }
        try {
            streamed(c.json, 3);
        } catch (const std::exception& e) {
            streamError = e.what();
        }
        EXPECT_FALSE(wholeError.empty());
        EXPECT_EQ(streamError, wholeError);
    }
    try {
        streamed(answer(40000, &late), 4);
        ADD_FAILURE() << "no error";
    } catch (const ErrorReplyError& e) {
        EXPECT_EQ(e.reply().code, 1969);
    }
}

TEST(QueryResultStream, AnswerDroppedHalfWayStopsItsParse)
{
    const std::string json = answer(40000);
    QueryResultStream s;
    s.feed(std::string_view(json).substr(0, json.size() / 2));
    // Leaving without finish() must not wait for bytes that will never come.
}
