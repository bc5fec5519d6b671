/*
 * Case-insensitive header lookup for requests and header replacement for answers, each a linear
 * scan over a vector of name and value pairs.
 */
#include "http/HttpExchange.h"

#include <algorithm>
#include <cctype>

namespace tervalis::server {

namespace {

// Lengths are compared first, so names of different length never reach the byte-by-byte lowercase
// comparison.
bool iequals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string HttpRequest::header(std::string_view name) const
{
    // The first match wins; later duplicates are not seen.
    for (const auto& [n, v] : headers)
        if (iequals(n, name))
            return v;
    return {};
}

bool HttpRequest::hasHeader(std::string_view name) const
{
    for (const auto& h : headers)
        if (iequals(h.first, name))
            return true;
    return false;
}

bool HttpRequest::hasBody() const
{
    if (chunked)
        return true;
    const std::string length = header("Content-Length");
    // A chunked body always counts; Content-Length "0" or "000" means none, while "12", or any
    // value holding a byte other than '0', means a body.
    return !length.empty() && length.find_first_not_of('0') != std::string::npos;
}

void HttpResponse::setHeader(std::string name, std::string value)
{
    // An existing name is replaced in place, keeping header order; otherwise the header is
    // appended.
    for (auto& h : headers)
        if (iequals(h.first, name)) {
            h.second = std::move(value);
            return;
        }
    headers.emplace_back(std::move(name), std::move(value));
}

} // namespace tervalis::server
