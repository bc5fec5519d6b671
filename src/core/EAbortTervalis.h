#pragma once

#include <exception>

namespace tervalis::core {

// A quiet abort: ends the current action after the user has already been told why. The global
// handler swallows it without dialog or log record.
class EAbortTervalis final : public std::exception
{
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace tervalis::core
