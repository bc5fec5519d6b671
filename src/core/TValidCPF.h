#pragma once

#include "core/iValidators.h"

namespace tervalis::core {

// Check digits of a CPF. The first 11 characters must be digits; later characters are ignored.
class TValidCPF final : public iValidCPF
{
public:
    static constexpr auto kClassName = "TValidCPF";
    static constexpr auto kUnitName = "Tervalis.Utils.Valid.CPF";

    static iValidCPFPtr New();
    bool IsValidCPF(const QString& aValue) override;
};

// Check digits of a CNPJ, numeric or alphanumeric: of the first 14 characters the first twelve
// are digits or letters (lower case counts as upper case), the last two digits; later characters
// are ignored.
class TValidCNPJ final : public iValidCNPJ
{
public:
    static constexpr auto kClassName = "TValidCNPJ";
    static constexpr auto kUnitName = "Tervalis.Utils.Valid.CNPJ";

    static iValidCNPJPtr New();
    bool IsValidCNPJ(const QString& aCNPJ) override;
};

} // namespace tervalis::core
