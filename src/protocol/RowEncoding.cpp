/*
 * Implements the binary row form of a query answer: BinaryResultWriter writes it, RowDecoder reads
 * it back, and two helpers look for its media type in HTTP headers. An answer is the magic bytes,
 * a varint column count and one descriptor per column, then records that each start with a tag
 * byte: a row, the end with an optional handle, or an error. The decoder takes pieces cut
 * anywhere, reads only whole records through Cursor, keeps an unfinished tail in FPending and
 * hands columns and rows to a sink; finish then yields the handle or throws.
 */
#include "protocol/RowEncoding.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "protocol/Codec.h"

namespace tervalis::protocol {

namespace {

// Type byte of each column type the pooler describes; 0 is any other, its name written after.
constexpr std::array<std::string_view, 11> kTypes = {
    "", "integer", "bigint", "decimal", "double", "text", "blob", "date", "datetime", "time", "bit"};

// Searches from index 1, so an empty type name and any unlisted name both map to 0, which makes
// the writer send the name itself.
unsigned char typeCode(std::string_view type)
{
    for (std::size_t i = 1; i < kTypes.size(); ++i)
        if (kTypes[i] == type)
            return static_cast<unsigned char>(i);
    return 0;
}

void appendString(std::string& out, std::string_view text)
{
    appendVarint(out, text.size());
    out.append(text);
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The media type of a header item, without its parameters.
std::string_view mediaType(std::string_view item)
{
    return trimmed(item.substr(0, item.find(';')));
}

// Reads from a piece that may end anywhere: false when the piece ends first (wait for more),
// ProtocolError when the bytes cannot be an answer.
class Cursor
{
public:
    // Each call reads from FAt and advances it past what it read; after a false return FAt may
    // have moved partway, so callers restart the record from a position they saved.
    explicit Cursor(std::string_view bytes, std::size_t at) : FBytes(bytes), FAt(at) {}
    std::size_t at() const { return FAt; }

    bool byte(unsigned char& out)
    {
        if (FAt >= FBytes.size())
            return false;
        out = static_cast<unsigned char>(FBytes[FAt++]);
        return true;
    }
    bool varint(std::uint64_t& out)
    {
        out = 0;
        // Little-endian groups of seven bits, the high bit meaning more bytes follow: 0xAC 0x02
        // gives 0x2C + (2 << 7) = 300.
        for (unsigned shift = 0;; shift += 7) {
            unsigned char b = 0;
            if (!byte(b))
                return false;
            // Ten bytes carry 64 bits; the tenth may only hold the top bit.
            if (shift == 63 && b > 1)
                throw ProtocolError("linhas binárias: número longo demais");
            out |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80))
                return true;
        }
    }
    bool bytes(std::uint64_t n, std::string_view& out)
    {
        if (n > rows::kMaxLength)
            throw ProtocolError("linhas binárias: valor de " + std::to_string(n) + " bytes passa do limite");
        // Written as a subtraction so that FAt + n cannot overflow for a huge n; the size limit
        // above fails at once instead of waiting for bytes that would be refused anyway.
        if (FBytes.size() - FAt < n)
            return false;
        out = FBytes.substr(FAt, n);
        FAt += n;
        return true;
    }
    bool string(std::string_view& out)
    {
        std::uint64_t n = 0;
        return varint(n) && bytes(n, out);
    }

private:
    std::string_view FBytes;
    std::size_t FAt;
};

} // namespace

// Tries each comma-separated item of an Accept-style header, ignoring its parameters and letter
// case; one match is enough.
bool acceptsRows(std::string_view header)
{
    while (!header.empty()) {
        const auto comma = header.find(',');
        if (equalsNoCase(mediaType(header.substr(0, comma)), kRowsMediaType))
            return true;
        if (comma == std::string_view::npos)
            break;
        header.remove_prefix(comma + 1);
    }
    return false;
}

bool isRowsContentType(std::string_view contentType)
{
    return equalsNoCase(mediaType(contentType), kRowsMediaType);
}

void appendVarint(std::string& out, std::uint64_t value)
{
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

BinaryResultWriter::BinaryResultWriter(const std::vector<Column>& columns) : FColumns(columns) {}

void BinaryResultWriter::begin(std::string& out)
{
    out += rows::kMagic;
    appendVarint(out, FColumns.size());
    const std::string* table = nullptr;
    for (const Column& c : FColumns) {
        const unsigned char type = typeCode(c.type);
        // A table name is sent only when it differs from the previous column's (for the first
        // column, when it is not empty); the decoder carries the last one forward to columns
        // without the kTable flag.
        const bool newTable = table ? *table != c.baseTable : !c.baseTable.empty();
        // The flags also say which optional strings follow: kTable a base table name, kColumn a
        // base column name that differs from the column's own name, which the reader otherwise
        // copies.
        unsigned char flags = (c.nullable ? rows::kNullable : 0) | (c.key ? rows::kKey : 0) |
                              (c.autoIncrement ? rows::kAutoIncrement : 0) | (newTable ? rows::kTable : 0) |
                              (c.baseColumn != c.name ? rows::kColumn : 0);
        out += static_cast<char>(type);
        if (type == 0)
            appendString(out, c.type);
        out += static_cast<char>(flags);
        appendVarint(out, c.size);
        appendVarint(out, c.decimals);
        appendString(out, c.name);
        if (newTable)
            appendString(out, c.baseTable);
        if (c.baseColumn != c.name)
            appendString(out, c.baseColumn);
        table = &c.baseTable;
    }
}

void BinaryResultWriter::beginRow(std::string& out)
{
    out += static_cast<char>(rows::kRow);
}

void BinaryResultWriter::cell(std::string& out, std::string_view text, bool)
{
    // The length is stored plus one so that 0 is free for NULL: "ab" is 3 then its two bytes, an
    // empty string is just 1. Blob bytes go out raw, so the flag is unused.
    appendVarint(out, std::uint64_t(text.size()) + 1);
    out.append(text);
}

void BinaryResultWriter::nullCell(std::string& out)
{
    out += '\0';
}

void BinaryResultWriter::endRow(std::string&) {}

void BinaryResultWriter::end(std::string& out, const std::optional<std::string>& handle,
                             const ErrorReply* error)
{
    // An error record ends the answer in place of the end record and carries the JSON text of the
    // ErrorReply as a length-prefixed string.
    if (error) {
        out += static_cast<char>(rows::kError);
        appendString(out, toJson(*error));
        return;
    }
    out += static_cast<char>(rows::kEnd);
    // The handle uses the plus-one length too, so an absent handle (0) stays distinct from an
    // empty one (1).
    if (handle) {
        appendVarint(out, std::uint64_t(handle->size()) + 1);
        out.append(*handle);
    } else {
        out += '\0';
    }
}

void QueryResultSink::row(std::span<const std::optional<std::string_view>> cells)
{
    // The views point into the decoder's buffer, which is erased after the call, so each non-null
    // cell is copied into a string of its own.
    Row& r = result.rows.emplace_back(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i])
            r[i].emplace(*cells[i]);
}

// Reads the head from the start each time and commits nothing until every column is whole, so a
// false return leaves at and the decoder untouched for the next try with more bytes.
bool RowDecoder::readHead(std::string_view bytes, std::size_t& at)
{
    Cursor c(bytes, at);
    std::string_view magic;
    if (!c.bytes(rows::kMagic.size(), magic))
        return false;
    if (magic != rows::kMagic)
        throw ProtocolError("linhas binárias: início inválido");
    std::uint64_t n = 0;
    if (!c.varint(n))
        return false;
    // More than 4096 columns is refused before the vector is sized from the received count.
    if (n > 4096)
        throw ProtocolError("linhas binárias: " + std::to_string(n) + " colunas");
    std::vector<Column> columns(n);
    std::string_view table;
    for (Column& col : columns) {
        unsigned char type = 0, flags = 0;
        std::uint64_t size = 0, decimals = 0;
        std::string_view name, text;
        if (!c.byte(type))
            return false;
        if (type >= kTypes.size())
            throw ProtocolError("linhas binárias: tipo de coluna " + std::to_string(type) + " desconhecido");
        if (type == 0) {
            if (!c.string(text))
                return false;
            col.type = text;
        } else {
            col.type = kTypes[type];
        }
        if (!c.byte(flags) || !c.varint(size) || !c.varint(decimals) || !c.string(name))
            return false;
        if (flags & rows::kTable && !c.string(table))
            return false;
        col.name = name;
        col.baseTable = table;
        if (flags & rows::kColumn) {
            if (!c.string(text))
                return false;
            col.baseColumn = text;
        } else {
            col.baseColumn = col.name;
        }
        col.size = size;
        col.decimals = static_cast<unsigned>(std::min<std::uint64_t>(decimals, 1u << 16));
        col.nullable = flags & rows::kNullable;
        col.key = flags & rows::kKey;
        col.autoIncrement = flags & rows::kAutoIncrement;
    }
    at = c.at();
    FWidth = columns.size();
    FCells.assign(FWidth, std::nullopt);
    FSink.columns(std::move(columns));
    FHead = true;
    return true;
}

// Returns how many bytes formed whole records; a row, end or error cut off by the end of the piece
// is left for the caller to keep and offer again with more bytes.
std::size_t RowDecoder::consume(std::string_view bytes)
{
    std::size_t done = 0;
    if (!FHead && !readHead(bytes, done))
        return 0;
    while (done < bytes.size()) {
        if (FEnded)
            throw ProtocolError("linhas binárias: bytes depois do fim da resposta");
        Cursor c(bytes, done);
        unsigned char tag = 0;
        c.byte(tag);
        if (tag == rows::kRow) {
            bool whole = true;
            for (std::size_t i = 0; i < FWidth && whole; ++i) {
                std::uint64_t n = 0;
                std::string_view v;
                // A length of n+1 reads n bytes, and 0 is NULL with no bytes. A cell cut short
                // stops the row, and the FCells already filled are rewritten when the row is read
                // again.
                whole = c.varint(n) && (n == 0 || c.bytes(n - 1, v));
                if (whole)
                    FCells[i] = n == 0 ? std::nullopt : std::optional(v);
            }
            if (!whole)
                return done;
            FSink.row(FCells);
        } else if (tag == rows::kEnd) {
            std::uint64_t n = 0;
            std::string_view v;
            if (!c.varint(n) || (n > 0 && !c.bytes(n - 1, v)))
                return done;
            if (n > 0)
                FHandle = std::string(v);
            FEnded = true;
        } else if (tag == rows::kError) {
            std::string_view v;
            if (!c.string(v))
                return done;
            FError = parseErrorReply(v);
            FEnded = true;
        } else {
            throw ProtocolError("linhas binárias: registro " + std::to_string(tag) + " desconhecido");
        }
        done = c.at();
    }
    return done;
}

void RowDecoder::feed(std::string_view bytes)
{
    if (FPending.empty()) {
        // Most rows are read straight from the piece; only a record cut at its end is kept.
        const std::size_t used = consume(bytes);
        FPending.assign(bytes.substr(used));
        return;
    }
    // The piece is appended to the kept tail and records are read from the combined buffer; while
    // the head is incomplete consume returns 0, so every byte stays in FPending.
    FPending.append(bytes);
    const std::size_t used = consume(FPending);
    FPending.erase(0, used);
}

// A received error is thrown before the completeness check; otherwise the answer must have reached
// its end record with no bytes left over.
std::optional<std::string> RowDecoder::finish()
{
    if (FError)
        throw ErrorReplyError(*FError);
    if (!FEnded || !FPending.empty())
        throw ProtocolError("linhas binárias: resposta incompleta");
    return FHandle;
}

// Decodes a whole buffer with a sink that collects everything, then takes the handle from finish,
// which throws just as it does for a streamed answer.
QueryResult parseRows(std::string_view bytes)
{
    QueryResultSink sink;
    RowDecoder decoder(sink);
    decoder.feed(bytes);
    sink.result.handle = decoder.finish();
    return std::move(sink.result);
}

} // namespace tervalis::protocol
