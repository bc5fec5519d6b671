// libFuzzer target: parsePlaceholders + orderParameters must never crash, and every '?' left in
// code (outside literals and comments) must stand for exactly one reported name.
#include "sql/Placeholders.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace tervalis::server;

namespace {

// A second, state-machine scanner written apart from the parser, so the two check each other.
std::size_t countCodeMarkers(std::string_view s)
{
    enum class St { Code, Single, Double, Tick, Line, Block } st = St::Code;
    std::size_t count = 0;
    bool executable = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (st) {
        // In code, '#' opens a line comment, and so does "--" when followed by a space or control
        // byte or the end of the input.
        case St::Code:
            if (c == '\'')
                st = St::Single;
            else if (c == '"')
                st = St::Double;
            else if (c == '`')
                st = St::Tick;
            else if (c == '#' || (c == '-' && next == '-' &&
                                  (i + 2 >= s.size() || static_cast<unsigned char>(s[i + 2]) <= ' ')))
                st = St::Line;
            else if (c == '/' && next == '*') {
                const char third = i + 2 < s.size() ? s[i + 2] : '\0';
                const char fourth = i + 3 < s.size() ? s[i + 3] : '\0';
                if (third == '!' || (third == 'M' && fourth == '!'))
                    executable = true;
                else
                    st = St::Block;
                ++i;
            } else if (executable && c == '*' && next == '/') {
                executable = false;
                ++i;
            } else if (c == '?')
                ++count;
            break;
        case St::Single:
        case St::Double:
        case St::Tick: {
            // A backslash escapes the next byte in '' and "" but not in backticks, and a doubled
            // quote stays inside the literal.
            const char quote = st == St::Single ? '\'' : st == St::Double ? '"' : '`';
            if (c == '\\' && st != St::Tick)
                ++i;
            else if (c == quote && next == quote)
                ++i;
            else if (c == quote)
                st = St::Code;
            break;
        }
        case St::Line:
            if (c == '\n')
                st = St::Code;
            break;
        case St::Block:
            if (c == '*' && next == '/') {
                st = St::Code;
                ++i;
            }
            break;
        }
    }
    return count;
}

// Folds only ASCII letters; names are compared in this folded form.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    ParsedSql parsed;
    try {
        // A ParameterError is an accepted refusal of the input, not a failure.
        parsed = parsePlaceholders(sql);
    } catch (const ParameterError&) {
        return 0;
    }
    // The rewritten SQL must hold one code '?' per reported name, as counted by the independent
    // scanner.
    if (countCodeMarkers(parsed.sql) != parsed.names.size())
        std::abort();
    // Each name must be non-empty and appear after a ':' in the raw input.
    for (const auto& name : parsed.names)
        if (name.empty() || sql.find(":" + name) == std::string_view::npos)
            std::abort();

    // One value per distinct name (case folded), whose text is that name: the order must follow the names.
    std::vector<NamedValue> values;
    // Only the first spelling of each folded name gets a value, and its text is the folded name:
    // names {Id, ID, x} give values Id and x with texts "id" and "x".
    for (const auto& name : parsed.names) {
        bool seen = false;
        for (const auto& v : values)
            seen = seen || lower(v.name) == lower(name);
        if (!seen)
            values.push_back({name, SqlValue{SqlValue::Kind::Text, lower(name)}});
    }
    // Each placeholder must get exactly the value whose text matches its own folded name, in
    // placeholder order.
    const auto ordered = orderParameters(parsed, values);
    if (ordered.size() != parsed.names.size())
        std::abort();
    for (std::size_t k = 0; k < ordered.size(); ++k)
        if (ordered[k].text != lower(parsed.names[k]))
            std::abort();

    // With one distinct value removed, orderParameters must throw ParameterError; returning
    // normally aborts.
    if (!values.empty()) {
        values.pop_back(); // now one placeholder lacks its value
        try {
            orderParameters(parsed, values);
            std::abort();
        } catch (const ParameterError&) {
        }
    }
    return 0;
}
