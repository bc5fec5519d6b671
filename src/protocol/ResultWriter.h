#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"

namespace tervalis::protocol {

// The two forms of a query answer: JSON (the default) and the binary rows a client may ask for
// (docs/protocol.md, "Binary rows").
enum class RowFormat { Json, Binary };

// Writes a query answer piece by piece so a server can send rows as they are fetched:
//   begin()  row ... row  end()
// Each piece is appended to `out`. The columns must outlive the writer.
class ResultWriter
{
public:
    virtual ~ResultWriter() = default;
    static std::unique_ptr<ResultWriter> make(RowFormat format, const std::vector<Column>& columns);

    virtual void begin(std::string& out) = 0;
    virtual void beginRow(std::string& out) = 0;
    // Cell of the current row; `blob` cells carry bytes (base64 in JSON, raw in binary).
    virtual void cell(std::string& out, std::string_view text, bool blob = false) = 0;
    virtual void nullCell(std::string& out) = 0;
    virtual void endRow(std::string& out) = 0;
    // Closes the answer; an error here tells the reader the rows are incomplete.
    virtual void end(std::string& out, const std::optional<std::string>& handle = std::nullopt,
                     const ErrorReply* error = nullptr) = 0;

    // A whole result at once (buffered answers); blob cells are those of "blob" columns.
    void write(std::string& out, const QueryResult& result);
};

// The JSON answer: the same text as toJson(QueryResult).
class JsonResultWriter final : public ResultWriter
{
public:
    explicit JsonResultWriter(const std::vector<Column>& columns);

    void begin(std::string& out) override;
    void beginRow(std::string& out) override;
    void cell(std::string& out, std::string_view text, bool blob = false) override;
    void nullCell(std::string& out) override;
    void endRow(std::string& out) override;
    void end(std::string& out, const std::optional<std::string>& handle = std::nullopt,
             const ErrorReply* error = nullptr) override;

    static void appendJsonString(std::string& out, std::string_view text);

private:
    const std::vector<Column>& FColumns;
    bool FFirstRow = true;
    bool FFirstCell = true;
};

} // namespace tervalis::protocol
