#include "core/TValidCPF.h"

#include "core/ExceptionTervalis.h"

#include <array>
#include <span>
#include <vector>

namespace tervalis::core {

namespace {

// The first aCount characters as digits; the first one that is not a digit (or is missing) raises
// with aPrefix followed by the conversion error.
std::vector<int> leadingDigits(const QString& aValue, qsizetype aCount, const QString& aPrefix,
                               const char* aClassName, const char* aUnitName)
{
    std::vector<int> digits;
    digits.reserve(aCount);
    for (qsizetype i = 0; i < aCount; ++i) {
        const QString c = i < aValue.size() ? QString(aValue.at(i)) : QString();
        if (c.isEmpty() || c.at(0) < u'0' || c.at(0) > u'9')
            throw ExceptionTervalis(aPrefix + u'\'' + c + QStringLiteral("' não é um valor inteiro válido"),
                                    QString::fromLatin1(aClassName), QString::fromLatin1(aUnitName));
        digits.push_back(c.at(0).unicode() - u'0');
    }
    return digits;
}

// 11 minus the weighted sum modulo 11; 0 when that is 10 or 11.
int checkDigit(const std::vector<int>& aDigits, std::span<const int> aWeights)
{
    int sum = 0;
    for (std::size_t i = 0; i < aWeights.size(); ++i)
        sum += aDigits[i] * aWeights[i];
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

} // namespace

iValidCPFPtr TValidCPF::New()
{
    return std::make_shared<TValidCPF>();
}

bool TValidCPF::IsValidCPF(const QString& aValue)
{
    const auto d = leadingDigits(
        aValue, 11, QStringLiteral("CPF inválido. Verifique e tente novamente. Retorno do servidor: "),
        kClassName, kUnitName);
    static constexpr std::array<int, 9> w1{10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<int, 10> w2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, w1) == d[9] && checkDigit(d, w2) == d[10];
}

// The CNPJ's characters as values: the first twelve may be digits or upper-case letters (the
// alphanumeric CNPJ; a letter typed in lower case counts as upper case), each worth its ASCII code
// minus 48, so "0"-"9" keep their values and "A" is 17; the two check digits are digits.
static std::vector<int> cnpjValues(const QString& aValue)
{
    std::vector<int> values;
    values.reserve(14);
    for (qsizetype i = 0; i < 14; ++i) {
        const QChar c = i < aValue.size() ? aValue.at(i).toUpper() : QChar();
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = i < 12 && c >= u'A' && c <= u'Z';
        if (!digit && !letter)
            throw ExceptionTervalis(
                QStringLiteral("CNPJ inválido. Verifique e tente novamente. Retorno do servidor: ") + u'\'' +
                    (c.isNull() ? QString() : QString(aValue.at(i))) +
                    QStringLiteral("' não é um valor inteiro válido"),
                QString::fromLatin1(TValidCNPJ::kClassName), QString::fromLatin1(TValidCNPJ::kUnitName));
        values.push_back(c.unicode() - u'0');
    }
    return values;
}

iValidCNPJPtr TValidCNPJ::New()
{
    return std::make_shared<TValidCNPJ>();
}

bool TValidCNPJ::IsValidCNPJ(const QString& aCNPJ)
{
    const auto d = cnpjValues(aCNPJ);
    static constexpr std::array<int, 12> w1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<int, 13> w2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, w1) == d[12] && checkDigit(d, w2) == d[13];
}

QString ProblemaCpfCnpj(const QString& aTexto)
{
    QString numero;
    for (const QChar c : aTexto)
        if (c != u'.' && c != u'/' && c != u'-' && !c.isSpace())
            numero += c.toUpper();
    try {
        if (numero.size() == 11)
            return TValidCPF::New()->IsValidCPF(numero)
                       ? QString()
                       : QStringLiteral("CPF inválido. Verifique e tente novamente.");
        if (numero.size() == 14)
            return TValidCNPJ::New()->IsValidCNPJ(numero)
                       ? QString()
                       : QStringLiteral("CNPJ inválido. Verifique e tente novamente.");
    } catch (const ExceptionTervalis& e) {
        return e.message();
    }
    return QStringLiteral("CPF/CNPJ inválido: um CPF tem 11 dígitos e um CNPJ 14 caracteres. Verifique e "
                          "tente novamente.");
}

} // namespace tervalis::core
