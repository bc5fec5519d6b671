#include "Placeholders.h"

#include <algorithm>
#include <unordered_map>

namespace tervalis::server {

namespace {

bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9');
}

// A character of an unquoted word: MariaDB also takes '$' and any non-ASCII byte in names.
bool isWordChar(char c)
{
    return isNameChar(c) || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// What MariaDB accepts after "--" to start a comment: any whitespace or control character.
bool isCommentSpace(unsigned char c)
{
    return c <= ' ';
}

std::string foldCase(std::string_view name)
{
    std::string out(name);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Copies a quoted literal or identifier starting at sql[i] (the opening quote) to `out` and
// returns the index just past its closing quote. Doubled quotes stay inside; backslash escapes
// apply to string literals only, not to backtick identifiers.
std::size_t copyQuoted(std::string_view sql, std::size_t i, std::string& out)
{
    const char quote = sql[i];
    const bool backslashEscapes = quote != '`';
    std::size_t j = i + 1;
    while (j < sql.size()) {
        const char c = sql[j];
        if (backslashEscapes && c == '\\') {
            j += 2;
            continue;
        }
        if (c == quote) {
            if (j + 1 < sql.size() && sql[j + 1] == quote) {
                j += 2;
                continue;
            }
            out.append(sql.substr(i, j + 1 - i));
            return j + 1;
        }
        ++j;
    }
    throw ParameterError(quote == '`' ? "identificador entre crases sem fechamento na instrução SQL"
                                      : "texto entre aspas sem fechamento na instrução SQL");
}

// The statement's kind by the word at `at`, where its code begins (the end of `sql` for none).
ParsedSql::Verb verbAt(std::string_view sql, std::size_t at)
{
    std::size_t end = at;
    while (end < sql.size() && isNameChar(sql[end]))
        ++end;
    const std::string word = foldCase(sql.substr(at, end - at));
    if (word == "select" || word == "with")
        return ParsedSql::Verb::Read;
    if (word == "insert" || word == "update" || word == "delete" || word == "replace")
        return ParsedSql::Verb::Write;
    return ParsedSql::Verb::Other;
}

} // namespace

ParsedSql parsePlaceholders(std::string_view sql)
{
    ParsedSql result;
    result.sql.reserve(sql.size());
    // Inside "/*! ... */" or "/*M! ... */" MariaDB runs the text as SQL, so it is scanned as code.
    bool inExecutableComment = false;
    // Where the code begins, past blanks, plain comments and opening parentheses: its first word
    // tells the statement's kind. An executable comment is code (its "/*" is no word: Other).
    std::size_t codeStart = sql.size();
    auto noteCode = [&](std::size_t at) { codeStart = std::min(codeStart, at); };
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '#' || (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-' &&
                         (i + 2 == sql.size() || isCommentSpace(static_cast<unsigned char>(sql[i + 2]))))) {
            std::size_t end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end + 1;
            result.sql.append(sql.substr(i, end - i));
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const bool executable = (i + 2 < sql.size() && sql[i + 2] == '!') ||
                                    (i + 3 < sql.size() && sql[i + 2] == 'M' && sql[i + 3] == '!');
            if (executable) {
                noteCode(i);
                if (inExecutableComment)
                    throw ParameterError("comentário executável aninhado na instrução SQL");
                inExecutableComment = true;
                result.sql.append("/*");
                i += 2;
                continue;
            }
            const std::size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw ParameterError("comentário sem fechamento na instrução SQL");
            result.sql.append(sql.substr(i, end + 2 - i));
            i = end + 2;
            continue;
        }
        if (static_cast<unsigned char>(c) > ' ' && c != '(')
            noteCode(i);
        if (c == '\'' || c == '"' || c == '`') {
            i = copyQuoted(sql, i, result.sql);
            continue;
        }
        if (inExecutableComment && c == '*' && i + 1 < sql.size() && sql[i + 1] == '/') {
            inExecutableComment = false;
            result.sql.append("*/");
            i += 2;
            continue;
        }
        if (c == '@')
            result.touchesSession = true;
        if (isWordChar(c)) {
            std::size_t end = i + 1;
            while (end < sql.size() && isWordChar(sql[end]))
                ++end;
            const std::string_view word = sql.substr(i, end - i);
            // After a dot a reserved word is a column or table name (t.infile).
            const bool qualified = i > 0 && sql[i - 1] == '.';
            if (!qualified && word.size() == 6 && foldCase(word) == "infile")
                result.loadsFile = true;
            if (word.size() == 8 && foldCase(word) == "get_lock")
                result.touchesSession = true;
            result.sql.append(word);
            i = end;
            continue;
        }
        if (c == '?') {
            // A bare marker would shift every bound value by one position.
            throw ParameterError("marcador '?' não permitido na instrução SQL; use parâmetros :Nome");
        }
        if (c == ':') {
            if (i + 1 < sql.size() && (sql[i + 1] == ':' || sql[i + 1] == '=')) {
                result.sql.append(sql.substr(i, 2));
                i += 2;
                continue;
            }
            if (i + 1 < sql.size() && isNameStart(sql[i + 1])) {
                std::size_t end = i + 2;
                while (end < sql.size() && isNameChar(sql[end]))
                    ++end;
                result.names.emplace_back(sql.substr(i + 1, end - i - 1));
                result.sql.push_back('?');
                i = end;
                continue;
            }
        }
        result.sql.push_back(c);
        ++i;
    }
    if (inExecutableComment)
        throw ParameterError("comentário sem fechamento na instrução SQL");
    result.verb = verbAt(sql, codeStart);
    if (result.verb == ParsedSql::Verb::Other)
        result.touchesSession = true;
    return result;
}

std::vector<SqlValue> orderParameters(const ParsedSql& parsed, const std::vector<NamedValue>& values)
{
    std::unordered_map<std::string, std::size_t> byName;
    byName.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!byName.emplace(foldCase(values[k].name), k).second)
            throw ParameterError("parâmetro '" + values[k].name + "' informado mais de uma vez");
    }

    std::vector<bool> used(values.size(), false);
    std::vector<SqlValue> ordered;
    ordered.reserve(parsed.names.size());
    for (const std::string& name : parsed.names) {
        const auto it = byName.find(foldCase(name));
        if (it == byName.end())
            throw ParameterError("parâmetro '" + name + "' sem valor");
        used[it->second] = true;
        ordered.push_back(values[it->second].value);
    }
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (!used[k])
            throw ParameterError("parâmetro '" + values[k].name + "' não existe na instrução SQL");
    }
    return ordered;
}

} // namespace tervalis::server
