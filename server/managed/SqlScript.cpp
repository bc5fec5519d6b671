/*
 * Splits a script into statements in one pass, character by character. Quoted text and comments
 * are copied whole into the current statement, so a delimiter inside them is never seen. A
 * DELIMITER line is looked for only at the start of a line while the current statement is still
 * blank. Each delimiter found flushes the statement, which is trimmed, or dropped when it holds
 * only blanks and comments.
 */
#include "SqlScript.h"

#include <cctype>

namespace tervalis::server {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

// True when the statement holds something besides blanks and comments.
bool hasContent(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        if (isBlank(s[i])) {
            ++i;
        } else if (s[i] == '#' || (s.compare(i, 2, "--") == 0 && (i + 2 == s.size() || isBlank(s[i + 2])))) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t end = s.find("*/", i + 2);
            i = end == std::string_view::npos ? s.size() : end + 2;
        } else {
            return true;
        }
    }
    return false;
}

// "DELIMITER xx" at the start of a line (client directive, not SQL).
bool readDelimiterLine(std::string_view script, size_t lineStart, size_t& lineEnd, std::string& delimiter)
{
    size_t i = lineStart;
    while (i < script.size() && (script[i] == ' ' || script[i] == '\t'))
        ++i;
    static constexpr std::string_view kWord = "DELIMITER";
    // At least the word and one more character must remain, which keeps the reads below in bounds;
    // a bare "DELIMITER" at the end of the script is not a directive.
    if (script.size() - i < kWord.size() + 1)
        return false;
    for (size_t k = 0; k < kWord.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(script[i + k])) != kWord[k])
            return false;
    i += kWord.size();
    if (script[i] != ' ' && script[i] != '\t')
        return false;
    size_t end = script.find('\n', i);
    if (end == std::string_view::npos)
        end = script.size();
    // The value is the rest of the line without blanks: "delimiter $$\r\n" (the match ignores
    // case) gives "$$"; an empty value leaves the delimiter unchanged.
    std::string value = trim(script.substr(i, end - i));
    if (value.empty())
        return false;
    delimiter = value;
    // lineEnd points at the '\n' itself, so the main loop consumes it next and marks the following
    // line as a line start.
    lineEnd = end;
    return true;
}

} // namespace

std::vector<std::string> splitSqlScript(std::string_view script)
{
    std::vector<std::string> out;
    std::string delimiter = ";";
    std::string current;
    size_t i = 0;
    bool atLineStart = true;

    auto flush = [&]() {
        if (hasContent(current))
            out.push_back(trim(current));
        current.clear();
    };

    while (i < script.size()) {
        // The current statement may still hold blanks left after the last delimiter; they are
        // discarded with the directive line.
        if (atLineStart && trim(current).empty()) {
            size_t lineEnd = 0;
            if (readDelimiterLine(script, i, lineEnd, delimiter)) {
                current.clear();
                i = lineEnd;
                continue;
            }
        }
        char c = script[i];
        atLineStart = c == '\n';

        if (c == '\'' || c == '"' || c == '`') {
            // Quoted text: a doubled quote or (outside back-ticks) a backslash escapes.
            size_t j = i + 1;
            while (j < script.size()) {
                // Inside back-ticks a backslash is plain text; an unclosed quote runs to the end
                // of the script.
                if (c != '`' && script[j] == '\\' && j + 1 < script.size()) {
                    j += 2;
                } else if (script[j] == c) {
                    if (j + 1 < script.size() && script[j + 1] == c) {
                        j += 2;
                    } else {
                        ++j;
                        break;
                    }
                } else {
                    ++j;
                }
            }
            current.append(script.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '#' ||
            (script.compare(i, 2, "--") == 0 && (i + 2 == script.size() || isBlank(script[i + 2])))) {
            size_t end = script.find('\n', i);
            if (end == std::string_view::npos)
                end = script.size();
            current.append(script.substr(i, end - i));
            i = end;
            continue;
        }
        if (script.compare(i, 2, "/*") == 0) {
            size_t end = script.find("*/", i + 2);
            end = end == std::string_view::npos ? script.size() : end + 2;
            current.append(script.substr(i, end - i));
            i = end;
            continue;
        }
        // Checked only after quotes and comments, so with "$$" set, the ';' inside a routine body
        // stays part of it.
        if (script.compare(i, delimiter.size(), delimiter) == 0) {
            flush();
            i += delimiter.size();
            continue;
        }
        current.push_back(c);
        ++i;
    }
    // Keeps a last statement that has no closing delimiter.
    flush();
    return out;
}

} // namespace tervalis::server
