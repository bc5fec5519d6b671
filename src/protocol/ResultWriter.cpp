/*
 * Writes a query answer as JSON piece by piece: make picks the JSON or binary writer, and write
 * drives any writer over a finished result. JsonResultWriter appends text to the caller's buffer
 * as begin, rows of cells and end arrive. Two flags track whether a comma is due before the next
 * row or cell.
 */
#include "protocol/ResultWriter.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>

#include "protocol/Codec.h"
#include "protocol/RowEncoding.h"

namespace tervalis::protocol {

std::unique_ptr<ResultWriter> ResultWriter::make(RowFormat format, const std::vector<Column>& columns)
{
    if (format == RowFormat::Binary)
        return std::make_unique<BinaryResultWriter>(columns);
    return std::make_unique<JsonResultWriter>(columns);
}

// Runs begin, each row, then end; a cell is sent as a blob only when its column exists and is
// typed "blob", so cells past the column list go out as text.
void ResultWriter::write(std::string& out, const QueryResult& r)
{
    begin(out);
    for (const auto& row : r.rows) {
        beginRow(out);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (!row[i])
                nullCell(out);
            else
                cell(out, *row[i], i < r.columns.size() && r.columns[i].type == "blob");
        }
        endRow(out);
    }
    end(out, r.handle);
}

JsonResultWriter::JsonResultWriter(const std::vector<Column>& columns) : FColumns(columns) {}

// The column list is built with rapidjson in its own buffer, then placed after {"columns": before
// the rows array is opened; begin also resets the row-comma state.
void JsonResultWriter::begin(std::string& out)
{
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartArray();
    for (const auto& c : FColumns) {
        w.StartObject();
        w.Key("name");
        w.String(c.name.data(), static_cast<rapidjson::SizeType>(c.name.size()));
        w.Key("type");
        w.String(c.type.data(), static_cast<rapidjson::SizeType>(c.type.size()));
        w.Key("size");
        w.Uint64(c.size);
        w.Key("decimals");
        w.Uint(c.decimals);
        w.Key("nullable");
        w.Bool(c.nullable);
        w.Key("key");
        w.Bool(c.key);
        w.Key("autoIncrement");
        w.Bool(c.autoIncrement);
        w.Key("table");
        w.String(c.baseTable.data(), static_cast<rapidjson::SizeType>(c.baseTable.size()));
        w.Key("column");
        w.String(c.baseColumn.data(), static_cast<rapidjson::SizeType>(c.baseColumn.size()));
        w.EndObject();
    }
    w.EndArray();
    out += "{\"columns\":";
    out.append(sb.GetString(), sb.GetSize());
    out += ",\"rows\":[";
    FFirstRow = true;
}

void JsonResultWriter::beginRow(std::string& out)
{
    if (!FFirstRow)
        out += ',';
    FFirstRow = false;
    FFirstCell = true;
    out += '[';
}

// Blob bytes go out as base64 between quotes with no escaping, since base64 text has no character
// that needs it; other text goes through appendJsonString.
void JsonResultWriter::cell(std::string& out, std::string_view text, bool blob)
{
    if (!FFirstCell)
        out += ',';
    FFirstCell = false;
    if (blob) {
        out += '"';
        out += base64Encode(text);
        out += '"';
    } else {
        appendJsonString(out, text);
    }
}

void JsonResultWriter::nullCell(std::string& out)
{
    if (!FFirstCell)
        out += ',';
    FFirstCell = false;
    out += "null";
}

void JsonResultWriter::endRow(std::string& out)
{
    out += ']';
}

void JsonResultWriter::end(std::string& out, const std::optional<std::string>& handle,
                           const ErrorReply* error)
{
    out += ']';
    if (handle) {
        out += ",\"handle\":";
        appendJsonString(out, *handle);
    }
    if (error) {
        // toJson(ErrorReply) is {"error":{...}}; splice its member into this object.
        std::string e = toJson(*error);
        out += ',';
        // Dropping the first and last character of {"error":{...}} leaves "error":{...}, which
        // follows the comma as one more member of the answer.
        out.append(e, 1, e.size() - 2);
    }
    out += '}';
}

namespace {
// Bytes a JSON string cannot carry as they are: controls, the quote and the backslash.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[c] = true;
    t['"'] = t['\\'] = true;
    return t;
}();
} // namespace

void JsonResultWriter::appendJsonString(std::string& out, std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    out += '"';
    std::size_t run = 0; // start of the bytes that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!kEscaped[c])
            continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

} // namespace tervalis::protocol
