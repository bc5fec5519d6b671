#pragma once

#include <exception>

namespace tervalis::core {

// A quiet abort: ends the current action after the user has already been told why. The global
// handler swallows it without dialog or log record. Its text shows only where an outer step
// wraps it in a message of its own.
class EAbortTervalis final : public std::exception
{
public:
    const char* what() const noexcept override { return "operação cancelada pelo usuário"; }
};

} // namespace tervalis::core
