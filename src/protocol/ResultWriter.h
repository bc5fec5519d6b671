#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"

namespace tervalis::protocol {

// Writes a query answer piece by piece so a server can send rows as they are fetched:
//   begin(columns)  row ... row  end()
// The text is the same as toJson(QueryResult). Each piece is appended to `out`.
class ResultWriter final
{
public:
    explicit ResultWriter(const std::vector<Column>& columns);

    void begin(std::string& out);
    void beginRow(std::string& out);
    // Cell of the current row; `blob` cells are written in base64.
    void cell(std::string& out, std::string_view text, bool blob = false);
    void nullCell(std::string& out);
    void endRow(std::string& out);
    // Closes the answer; an error here tells the reader the rows are incomplete.
    void end(std::string& out, const std::optional<std::string>& handle = std::nullopt,
             const ErrorReply* error = nullptr);

    static void appendJsonString(std::string& out, std::string_view text);

private:
    const std::vector<Column>& FColumns;
    bool FFirstRow = true;
    bool FFirstCell = true;
};

} // namespace tervalis::protocol
