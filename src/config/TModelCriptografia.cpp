/*
 * Scrambles text reversibly. Cryptography XORs the low byte of each character with the key byte at
 * the same position modulo kKeyLength and writes the result as two lowercase hex digits.
 * Decryption undoes this pair by pair. Only the low byte of each character is kept, so only
 * characters up to U+00FF round-trip, and decrypted text stays within that range.
 */
#include "config/TModelCriptografia.h"

namespace tervalis::config {

namespace {
// Installation default of the scrambler key; overridable through kKeyEnvironment.
constexpr char kDefaultKey[] = "Tv#Lab@Amb1ental!9Q";
// Cryptography and Decryption index FKey by i % kKeyLength, so the default key must be exactly
// that long.
static_assert(sizeof(kDefaultKey) - 1 == TModelCriptografia::kKeyLength);

QByteArray lowBytes(const QString& AKey)
{
    QByteArray key;
    key.reserve(AKey.size());
    for (QChar c : AKey)
        key.append(static_cast<char>(c.unicode() & 0xFF));
    return key;
}

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

QString TModelCriptografia::ConfiguredKey()
{
    const QString fromEnv = qEnvironmentVariable(kKeyEnvironment);
    // An override of any other length is ignored without notice, and the default key is used.
    if (fromEnv.size() == kKeyLength)
        return fromEnv;
    return QString::fromLatin1(kDefaultKey);
}

TModelCriptografia::TModelCriptografia(const QString& AKey)
    : FKey(lowBytes(AKey.size() == kKeyLength ? AKey : ConfiguredKey()))
{
}

std::shared_ptr<iModelCriptografia> TModelCriptografia::New()
{
    return std::shared_ptr<iModelCriptografia>(new TModelCriptografia(ConfiguredKey()));
}

std::shared_ptr<iModelCriptografia> TModelCriptografia::New(const QString& AKey)
{
    return std::shared_ptr<iModelCriptografia>(new TModelCriptografia(AKey));
}

QString TModelCriptografia::Cryptography(const QString& AValue) const
{
    static constexpr char kHex[] = "0123456789abcdef";
    QString result;
    result.reserve(AValue.size() * 2);
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        // For example, 'A' (0x41) with a key byte of 0x01 gives 0x40, which is written as "40".
        const auto b = static_cast<unsigned char>((AValue.at(i).unicode() & 0xFF) ^
                                                  static_cast<unsigned char>(FKey.at(i % kKeyLength)));
        result.append(QLatin1Char(kHex[b >> 4]));
        result.append(QLatin1Char(kHex[b & 0x0F]));
    }
    return result;
}

QString TModelCriptografia::Decryption(const QString& AValue) const
{
    QString result;
    // For example, "4f3" yields one character, from the pair "4f".
    const qsizetype pairs = AValue.size() / 2; // a trailing single digit is ignored
    result.reserve(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const int hi = hexDigit(AValue.at(2 * i));
        const int lo = hexDigit(AValue.at(2 * i + 1));
        // A pair that is not hexadecimal counts as a space so malformed input never fails.
        const int value = (hi < 0 || lo < 0) ? 32 : hi * 16 + lo;
        const auto b =
            static_cast<unsigned char>(value ^ static_cast<unsigned char>(FKey.at(i % kKeyLength)));
        result.append(QChar(static_cast<ushort>(b)));
    }
    return result;
}

} // namespace tervalis::config
