#pragma once

#include <cstdint>
#include <string_view>

namespace tervalis::core {

// The number written by aText when it holds only the digits 0-9 (at most 18, so it fits; none is
// 0); -1 for anything else. For reading the database's own number and date text
// without a locale or a QString.
inline std::int64_t DecimalDigitsValue(std::string_view aText)
{
    if (aText.size() > 18)
        return -1;
    std::int64_t n = 0;
    for (const char c : aText) {
        const unsigned d = static_cast<unsigned char>(c) - '0';
        if (d > 9)
            return -1;
        n = n * 10 + d;
    }
    return n;
}

} // namespace tervalis::core
