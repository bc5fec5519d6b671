// Binary rows must carry every value and column description exactly as the JSON answer does,
// however the bytes are cut on the way, and must fail loudly on a cut, garbled or failed answer.
#include <gtest/gtest.h>

#include <random>

#include "protocol/Codec.h"
#include "protocol/RowEncoding.h"

using namespace tervalis::protocol;

namespace {

// Takes the fields in an order that reads well at call sites and places them in Column's own
// order: name, type, size, decimals, nullable, key, autoIncrement, table, base.
Column column(std::string name, std::string type, std::string table, std::string base, bool nullable,
              bool key = false, bool autoIncrement = false, std::uint64_t size = 0, unsigned decimals = 0)
{
    return {std::move(name), std::move(type),  size,           decimals, nullable, key,
            autoIncrement,   std::move(table), std::move(base)};
}

// Every column type the pooler describes, a type it may add later, computed columns, a second
// table and a renamed column.
QueryResult sample(std::size_t rows)
{
    QueryResult r;
    // ALTERADO reads from DATA_ALTERACAO and descrição from DESCRICAO, so name and base must
    // travel separately; N has an empty table and base.
    r.columns = {
        column("CODIGO", "integer", "amostra", "CODIGO", false, true, true, 11),
        column("TOTAL", "bigint", "amostra", "TOTAL", true, false, false, 20),
        column("VALOR", "decimal", "amostra", "VALOR", true, false, false, 14, 2),
        column("TAXA", "double", "amostra", "TAXA", true),
        column("descrição", "text", "amostra", "DESCRICAO", true, false, false, 240),
        column("ANEXO", "blob", "amostra", "ANEXO", true, false, false, 65535),
        column("DATA", "date", "cliente", "DATA", true),
        column("ALTERADO", "datetime", "cliente", "DATA_ALTERACAO", false),
        column("HORA", "time", "cliente", "HORA", true),
        column("ATIVO", "bit", "cliente", "ATIVO", true, false, false, 1),
        column("N", "geometry", "", "", true),
    };
    for (std::size_t i = 0; i < rows; ++i) {
        // Edge values: the lowest int64 as text, a 16-digit decimal, empty (not null) text every
        // third row, a blob with NUL and high bytes plus i % 300 filler bytes, a null date every
        // fifth row, and HORA and N always null.
        Row row{std::to_string(i + 1),
                "-9223372036854775808",
                "12345678901234.56",
                "0.1",
                i % 3 == 0 ? Cell(std::string()) : Cell("Água nº " + std::to_string(i) + " \"€\" \\\n"),
                std::string("\0\x01\xff\x80", 4) + std::string(i % 300, '\xfe'),
                i % 5 == 0 ? Cell() : Cell("2024-02-29"),
                "2026-12-14 16:22:03",
                std::nullopt,
                std::string("\x01", 1),
                std::nullopt};
        r.rows.push_back(std::move(row));
    }
    return r;
}

std::string encode(const QueryResult& r, const ErrorReply* error = nullptr)
{
    std::string out;
    BinaryResultWriter w(r.columns);
    w.begin(out);
    for (const Row& row : r.rows) {
        w.beginRow(out);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] ? w.cell(out, *row[i], r.columns[i].type == "blob") : w.nullCell(out);
        w.endRow(out);
    }
    // The handle and the optional error go into the end record, after all rows.
    w.end(out, r.handle, error);
    return out;
}

// Fed in pieces of random size, from 1 byte up, so every field is cut somewhere.
QueryResult decoded(const std::string& bytes, unsigned seed, std::size_t maxPiece)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> size(1, maxPiece);
    // RowDecoder pushes columns and rows into the sink as bytes arrive; finish() returns the
    // handle, which is copied into the result so expectSame can compare it.
    QueryResultSink sink;
    RowDecoder d(sink);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min(size(rng), bytes.size() - at);
        d.feed(std::string_view(bytes).substr(at, n));
        at += n;
    }
    sink.result.handle = d.finish();
    return std::move(sink.result);
}

void expectSame(const QueryResult& a, const QueryResult& b)
{
    EXPECT_EQ(a.columns, b.columns);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i)
        ASSERT_EQ(a.rows[i], b.rows[i]) << "row " << i;
    EXPECT_EQ(a.handle, b.handle);
}

} // namespace

TEST(RowEncoding, RoundTripWholeAndInPieces)
{
    struct Case
    {
        const char* name;
        std::size_t rows;
        std::optional<std::string> handle;
        std::size_t maxPiece;
    };
    // maxPiece 1 cuts every varint and cell between bytes; 64 KiB pieces take many rows per feed.
    const Case cases[] = {{"no rows", 0, std::nullopt, 3},
                          {"one row, handle, byte by byte", 1, "tx-42", 1},
                          {"many rows, small pieces", 700, std::nullopt, 17},
                          {"many rows, big pieces", 5000, "h", 64 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueryResult r = sample(c.rows);
        r.handle = c.handle;
        const std::string bytes = encode(r);
        expectSame(parseRows(bytes), r);
        expectSame(decoded(bytes, 7, c.maxPiece), r);
        // The same values as the JSON answer gives.
        expectSame(parseRows(bytes), parseQueryResult(toJson(r)));
    }
}

TEST(RowEncoding, NullAndEmptyStayApartAndBlobsAreRaw)
{
    QueryResult r;
    r.columns = {column("A", "text", "t", "A", true), column("B", "blob", "t", "B", true)};
    // Empty text against null, and a one-byte NUL blob against null: each pair must come back
    // distinct.
    r.rows = {{Cell(std::string()), Cell(std::string(1, '\0'))}, {std::nullopt, std::nullopt}};
    const std::string bytes = encode(r);
    expectSame(parseRows(bytes), r);
    // A blob travels as its bytes: no base64 growth.
    const std::string big(100000, '\xff');
    r.rows = {{Cell("x"), Cell(big)}};
    const std::string bigBytes = encode(r);
    // Base64 would take 100000 bytes to 133336; the encoded answer must stay under 100 bytes above
    // the raw size.
    EXPECT_LT(bigBytes.size(), big.size() + 100);
    // The blob's bytes appear unchanged and in one piece in the encoding.
    EXPECT_NE(bigBytes.find(big), std::string::npos);
}

TEST(RowEncoding, VarintsAtTheirLimits)
{
    // Boundaries of 7-bit varints: 127 fits one byte, 128 needs two, 16383 is the last two-byte
    // value, 16384 needs three, and the all-ones value needs ten.
    for (std::uint64_t v : {std::uint64_t(0), std::uint64_t(127), std::uint64_t(128), std::uint64_t(16383),
                            std::uint64_t(16384), std::uint64_t(1) << 32, ~std::uint64_t(0)}) {
        SCOPED_TRACE(v);
        QueryResult r;
        // v rides both as the column size and as the cell's text.
        r.columns = {column("A", "bigint", "t", "A", true, false, false, v, 3)};
        r.rows = {{Cell(std::to_string(v))}};
        const QueryResult back = parseRows(encode(r));
        EXPECT_EQ(back.columns[0].size, v);
        EXPECT_EQ(back.rows, r.rows);
    }
}

TEST(RowEncoding, GarbledOrCutAnswersAreErrors)
{
    QueryResult r = sample(3);
    const std::string good = encode(r);
    std::string head;
    BinaryResultWriter(r.columns).begin(head);
    // The header length is where the first row record starts, the byte the badTag case overwrites.
    const std::size_t firstRow = head.size();
    ASSERT_EQ(good[firstRow], char(rows::kRow));
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    std::string trailing = good + 'x';
    std::string badTag = good;
    badTag[firstRow] = '\x09';
    std::string badMagic = good;
    badMagic[0] = 'X';
    // Magic, then ten 0xff continuation bytes and 0x01: an 11-byte varint, beyond the ten a 64-bit
    // value can need.
    std::string longVarint = good.substr(0, 4) + std::string(10, '\xff') + '\x01';
    // A row record whose first cell length is the varint ff ff ff ff 0f, that is 4294967295 bytes,
    // with no data after it.
    std::string hugeCell = good.substr(0, firstRow) + char(rows::kRow) + "\xff\xff\xff\xff\x0f";
    std::string badType = std::string(rows::kMagic) + "\x01\x63";
    const Case cases[] = {
        {"empty", ""},
        {"only the magic", good.substr(0, 4)},
        {"cut inside the columns", good.substr(0, 20)},
        {"cut inside a row", good.substr(0, good.size() - 20)},
        {"no end record", good.substr(0, good.size() - 2)},
        {"bytes after the end", trailing},
        {"unknown record", badTag},
        {"not binary rows", badMagic},
        {"JSON instead", toJson(r)},
        {"varint longer than 64 bits", longVarint},
        {"cell longer than the limit", hugeCell},
        {"unknown type byte", badType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be refused both by the whole-buffer parser and by the decoder fed 5-byte
        // pieces.
        EXPECT_THROW(parseRows(c.bytes), ProtocolError);
        EXPECT_THROW(decoded(c.bytes, 3, 5), ProtocolError);
    }
}

TEST(RowEncoding, ErrorAfterRowsReachesTheReader)
{
    const QueryResult r = sample(50);
    ErrorReply error{ErrorReply::Kind::OverLimit, "resultado passa do limite de 50 linhas", {}, 0};
    const std::string bytes = encode(r, &error);
    // Byte by byte, in 1000-byte pieces and whole: the error must reach the caller however the end
    // record is split.
    for (std::size_t piece : {std::size_t(1), std::size_t(1000), bytes.size()}) {
        SCOPED_TRACE(piece);
        try {
            decoded(bytes, 1, piece);
            FAIL() << "no error";
        } catch (const ErrorReplyError& e) {
            EXPECT_EQ(e.reply().kind, ErrorReply::Kind::OverLimit);
            EXPECT_EQ(e.reply().message, error.message);
        }
    }
    // The error record cut short is a cut answer, not a success.
    EXPECT_THROW(parseRows(std::string_view(bytes).substr(0, bytes.size() - 3)), ProtocolError);
}

TEST(RowEncoding, NegotiationHeaders)
{
    struct Case
    {
        const char* header;
        bool rows;
    };
    // Rows are chosen only for version 1 of the type, matched case-insensitively, anywhere in the
    // list and with parameters; rows+10 and the unversioned type are refused.
    const Case accept[] = {{"application/json", false},
                           {"", false},
                           {"application/vnd.tervalis.rows+1, application/json", true},
                           {"application/json; q=0.5 , Application/Vnd.Tervalis.Rows+1;q=1", true},
                           {"application/vnd.tervalis.rows+10", false},
                           {"application/vnd.tervalis.rows", false}};
    for (const Case& c : accept)
        EXPECT_EQ(acceptsRows(c.header), c.rows) << c.header;
    EXPECT_TRUE(isRowsContentType("application/vnd.tervalis.rows+1"));
    // A charset parameter after the rows type is still the rows type; JSON with any parameter is
    // not.
    EXPECT_TRUE(isRowsContentType("application/vnd.tervalis.rows+1; charset=utf-8"));
    EXPECT_FALSE(isRowsContentType("application/json"));
    EXPECT_FALSE(isRowsContentType("application/json; charset=ISO-8859-1"));
}
