#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"
#include "protocol/ResultWriter.h"

namespace tervalis::protocol {

// Binary rows: a query answer without JSON's quoting, escaping and base64. The layout is in
// docs/protocol.md ("Binary rows"); the client asks for it with this media type in Accept and
// reads the answer by its Content-Type, so a pooler that only speaks JSON is still understood.
inline constexpr std::string_view kRowsMediaType = "application/vnd.tervalis.rows+1";

namespace rows {
inline constexpr std::string_view kMagic = "TVR1";
// What follows a record's tag byte.
enum Tag : unsigned char { kRow = 1, kEnd = 2, kError = 3 };
enum Flag : unsigned char {
    kNullable = 1,
    kKey = 2,
    kAutoIncrement = 4,
    kTable = 8,  // the base table follows (it differs from the column before)
    kColumn = 16 // the base column follows (it differs from the name)
};
// Longest cell, name or error text a reader accepts; MariaDB's own packet limit is 1 GiB.
inline constexpr std::uint64_t kMaxLength = std::uint64_t(1) << 30;
} // namespace rows

// true when an Accept header lists the binary rows (parameters and case of the media type ignored).
bool acceptsRows(std::string_view acceptHeader);
// true when a Content-Type names the binary rows.
bool isRowsContentType(std::string_view contentType);

void appendVarint(std::string& out, std::uint64_t value);

class BinaryResultWriter final : public ResultWriter
{
public:
    explicit BinaryResultWriter(const std::vector<Column>& columns);

    void begin(std::string& out) override;
    void beginRow(std::string& out) override;
    void cell(std::string& out, std::string_view text, bool blob = false) override;
    void nullCell(std::string& out) override;
    void endRow(std::string& out) override;
    void end(std::string& out, const std::optional<std::string>& handle = std::nullopt,
             const ErrorReply* error = nullptr) override;

private:
    const std::vector<Column>& FColumns;
};

// Where decoded rows go. A cell is a view into the reader's buffer, valid during the call only;
// nullopt is SQL NULL.
class RowSink
{
public:
    virtual ~RowSink() = default;
    virtual void columns(std::vector<Column> columns) = 0;
    virtual void row(std::span<const std::optional<std::string_view>> cells) = 0;
};

// Collects the rows into a QueryResult.
class QueryResultSink final : public RowSink
{
public:
    // A new answer (a request sent again) starts over.
    void columns(std::vector<Column> columns) override
    {
        result = {};
        result.columns = std::move(columns);
    }
    void row(std::span<const std::optional<std::string_view>> cells) override;
    QueryResult result;
};

// Reads binary rows while they arrive: feed() gets the bytes as they come and hands each complete
// row to the sink; finish() checks the answer ended properly and gives its handle. Throws
// ProtocolError for a garbled or cut answer and ErrorReplyError when the pooler ended it with an
// error; either way the rows already handed over are incomplete.
class RowDecoder
{
public:
    explicit RowDecoder(RowSink& sink) : FSink(sink) {}
    void feed(std::string_view bytes);
    std::optional<std::string> finish();

private:
    // Reads what `bytes` holds complete; returns how many bytes were used.
    std::size_t consume(std::string_view bytes);
    bool readHead(std::string_view bytes, std::size_t& at);

    RowSink& FSink;
    std::string FPending; // an incomplete record kept for the next piece
    std::vector<std::optional<std::string_view>> FCells;
    std::size_t FWidth = 0;
    bool FHead = false;
    bool FEnded = false;
    std::optional<std::string> FHandle;
    std::optional<ErrorReply> FError;
};

// A whole binary answer read at once (throws as RowDecoder does).
QueryResult parseRows(std::string_view bytes);

} // namespace tervalis::protocol
