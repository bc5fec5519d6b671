#pragma once

#include <exception>
#include <string_view>

namespace tervalis::core {

// A quiet abort: ends the current action after the user has already been told why. The global
// handler swallows it without dialog or log record. Its text shows only where an outer step
// wraps it in a message of its own.
class EAbortTervalis final : public std::exception
{
public:
    static constexpr std::string_view kTexto = "operação cancelada pelo usuário";
    const char* what() const noexcept override { return kTexto.data(); }

    // A cancel, also one that an outer step wrapped in its own message ("Erro ao salvar o
    // registro: operação cancelada pelo usuário"): nothing to report.
    static bool Cancelamento(const std::exception& E) noexcept
    {
        return dynamic_cast<const EAbortTervalis*>(&E) != nullptr ||
               std::string_view(E.what()).find(kTexto) != std::string_view::npos;
    }
};

} // namespace tervalis::core
