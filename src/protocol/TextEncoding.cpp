#include "protocol/TextEncoding.h"

#include <algorithm>
#include <cctype>

namespace tervalis::protocol {

namespace {

std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

void appendEscape(std::string& out, unsigned cp)
{
    static const char* hex = "0123456789abcdef";
    auto one = [&](unsigned u) {
        out += "\\u";
        out += hex[(u >> 12) & 15];
        out += hex[(u >> 8) & 15];
        out += hex[(u >> 4) & 15];
        out += hex[u & 15];
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        one(0xD800 + (cp >> 10));
        one(0xDC00 + (cp & 0x3FF));
    } else {
        one(cp);
    }
}

} // namespace

std::optional<TextEncoding> encodingFromCharset(std::string_view name)
{
    const std::string n = lower(name);
    // An empty charset name selects UTF-8.
    if (n.empty() || n == "utf-8" || n == "utf8")
        return TextEncoding::Utf8;
    if (n == "us-ascii" || n == "ascii")
        return TextEncoding::Ascii;
    if (n == "iso-8859-1" || n == "latin1" || n == "latin-1" || n == "windows-1252" || n == "cp1252" ||
        n == "ansi")
        return TextEncoding::Latin1;
    return std::nullopt;
}

const char* charsetName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "utf-8";
    case TextEncoding::Ascii:
        return "us-ascii";
    case TextEncoding::Latin1:
        return "iso-8859-1";
    }
    return "utf-8";
}

std::string fromUtf8(std::string_view in, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(in);
    const unsigned limit = encoding == TextEncoding::Ascii ? 0x80 : 0x100;
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        unsigned cp = 0;
        std::size_t len = 0;
        if ((c & 0xE0) == 0xC0)
            cp = c & 0x1F, len = 2;
        else if ((c & 0xF0) == 0xE0)
            cp = c & 0x0F, len = 3;
        else if ((c & 0xF8) == 0xF0)
            cp = c & 0x07, len = 4;
        if (len == 0 || i + len > in.size()) { // not UTF-8: keep the text readable
            appendEscape(out, 0xFFFD);
            ++i;
            continue;
        }
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        i += len;
        if (cp < limit)
            out += static_cast<char>(cp);
        else
            appendEscape(out, cp);
    }
    return out;
}

std::string toUtf8(std::string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Byte 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte and the low six
            // bits into the continuation byte.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace tervalis::protocol
