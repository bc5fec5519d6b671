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

// What is wrong with a CPF or CNPJ as a user types it (dots, slash, hyphen and blanks allowed):
// 11 characters are checked as a CPF, 14 as a CNPJ (also the alphanumeric one); the answer is the
// validator's message, empty when the number is valid.
QString ProblemaCpfCnpj(const QString& aTexto);

} // namespace tervalis::core
