#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tervalis::server {

// Splits an SQL script into statements at ";" (or at the delimiter a "DELIMITER xx" line sets),
// ignoring delimiters inside quotes, back-ticks and comments. Comments are kept inside a statement
// only where they sit between its words; statements that are empty or only comments are dropped.
std::vector<std::string> splitSqlScript(std::string_view script);

} // namespace tervalis::server
