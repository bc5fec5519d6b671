#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tervalis::protocol {

// Text encodings a client may ask for. JSON stays valid in each: characters the encoding lacks
// travel as \uXXXX escapes, which every JSON reader turns back into the character.
enum class TextEncoding { Utf8, Ascii, Latin1 };

// From a charset name ("utf-8", "us-ascii", "iso-8859-1", "latin1", "windows-1252", ...).
std::optional<TextEncoding> encodingFromCharset(std::string_view name);
const char* charsetName(TextEncoding encoding);

// UTF-8 JSON text to the encoding. Input must be JSON (non-ASCII only inside strings).
std::string fromUtf8(std::string_view utf8Json, TextEncoding encoding);
// Body in the encoding to UTF-8 (Latin-1 bytes widened; ASCII checked).
std::string toUtf8(std::string_view text, TextEncoding encoding);

} // namespace tervalis::protocol
