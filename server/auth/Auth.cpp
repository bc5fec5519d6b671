/*
 * Covers password hashing with libsodium's Argon2id, a constant-time compare, strict standard and
 * URL-safe base64, HS256 JWTs, HMAC-signed transaction handles and an in-memory cache of recently
 * accepted logins. Every keyed check goes through hmacSha256. JwtSigner and HandleSigner take a
 * secret, or draw 32 random bytes when it is empty, in which case only that same object can verify
 * what it signed. Signature checks re-encode the expected HMAC and compare text, which works
 * because decode accepts exactly one text per byte string. CredentialCache keeps only HMAC tags
 * under a random per-object key, with its map guarded by a mutex.
 */
#include "Auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sodium.h>

#include <array>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace tervalis::server {

namespace {

// The static local makes sodium_init run once even across threads; a negative result is kept, so
// every later call throws again.
void ensureSodium()
{
    static const int status = sodium_init();
    if (status < 0)
        throw std::runtime_error("libsodium não pôde ser iniciada");
}

std::string randomKey()
{
    ensureSodium();
    // These 32 random bytes are the HMAC key for a signer built with an empty secret, and the
    // cache's process key.
    std::string key(32, '\0');
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string hmacSha256(std::string_view key, std::string_view data)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int outLen = 0;
    // HMAC returns null on failure, which throws; otherwise outLen gives the digest length, 32
    // bytes for SHA-256.
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data(),
             &outLen) == nullptr)
        throw std::runtime_error("falha ao calcular HMAC-SHA256");
    return std::string(reinterpret_cast<const char*>(out.data()), outLen);
}

constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Each 3 input bytes become 4 characters; a leftover single byte gives 2 characters and a leftover
// pair gives 3, followed by "==" or "=" when padding. For example, "M" (0x4D) gives v = 0x4D0000,
// so "TQ", or "TQ==" when padded.
std::string encode(std::string_view bytes, const char* alphabet, bool pad)
{
    std::string out;
    // Room for the padded length: the input size rounded up to a multiple of 3, then times 4/3.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        out.push_back(alphabet[(v >> 6) & 63]);
        out.push_back(alphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(alphabet[(v >> 18) & 63]);
        out.push_back(alphabet[(v >> 12) & 63]);
        if (rest == 2)
            out.push_back(alphabet[(v >> 6) & 63]);
        if (pad)
            out.append(rest == 1 ? "==" : "=");
    }
    return out;
}

// Strict decoding: unknown characters, impossible lengths and non-zero leftover bits are refused,
// so one byte string has exactly one accepted text (a token cannot be altered and still pass).
std::optional<std::string> decode(std::string_view text, const char* alphabet, bool allowPadding)
{
    // Maps each byte to its 6-bit value, with -1 for any character outside the alphabet, including
    // '='.
    std::array<int, 256> value{};
    value.fill(-1);
    for (int k = 0; k < 64; ++k)
        value[static_cast<unsigned char>(alphabet[k])] = k;

    // Up to two '=' are stripped, and only from a length that is a multiple of 4. An unpadded text
    // still decodes here, while '=' anywhere else fails as an unknown character.
    if (allowPadding && text.size() % 4 == 0 && !text.empty()) {
        if (text.back() == '=')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '=')
            text.remove_suffix(1);
    }
    // A length of 1 mod 4 leaves 6 bits, less than a byte, so no input encodes to it.
    if (text.size() % 4 == 1)
        return std::nullopt;

    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Each character adds 6 bits, and a byte is taken from the top of the pending bits once 8
        // are there; the & 0xFF drops the older bits still held above them.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // The 2 or 4 leftover bits must be zero, so "TQ" gives "M" but "TR" is refused; when no bits
    // are left the mask is 0.
    if ((buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return out;
}

std::int64_t unixSeconds(std::chrono::system_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A JWT segment, as unpadded URL base64, that must decode and parse as a JSON object; anything
// else gives nullopt.
std::optional<rapidjson::Document> parseJsonObject(std::string_view segment)
{
    const auto text = base64UrlDecode(segment);
    if (!text)
        return std::nullopt;
    rapidjson::Document doc;
    doc.Parse(text->data(), text->size());
    if (doc.HasParseError() || !doc.IsObject())
        return std::nullopt;
    return doc;
}

// A claim holding a whole number of seconds; absent gives nullopt, a bad type throws out.
bool readTime(const rapidjson::Document& doc, const char* name, std::optional<std::int64_t>& out)
{
    // A present value that is not an Int64 returns false, and verifyAt then refuses the token.
    const auto it = doc.FindMember(name);
    if (it == doc.MemberEnd()) {
        out.reset();
        return true;
    }
    if (it->value.IsInt64()) {
        out = it->value.GetInt64();
        return true;
    }
    return false;
}

// Big-endian: the most significant byte is written first.
void putUint64(std::string& out, std::uint64_t v)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Reads the first 8 bytes big-endian; the caller must pass at least 8.
std::uint64_t getUint64(std::string_view in)
{
    std::uint64_t v = 0;
    for (int k = 0; k < 8; ++k)
        v = (v << 8) | static_cast<unsigned char>(in[k]);
    return v;
}

// Prefixed to the 16 payload bytes before signing, so the tag covers this fixed label as well as
// the id and sequence.
constexpr std::string_view kHandleContext = "tervalis-handle-v1";

} // namespace

// ---- passwords -------------------------------------------------------------------------------

std::string hashPassword(std::string_view password)
{
    // Uses libsodium's interactive limits. The result is a NUL-terminated string that fits
    // crypto_pwhash_STRBYTES, and the only failure is reported as lack of memory.
    ensureSodium();
    std::array<char, crypto_pwhash_STRBYTES> out{};
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("memória insuficiente para calcular o hash da senha");
    return std::string(out.data());
}

bool verifyPassword(std::string_view phcHash, std::string_view password)
{
    ensureSodium();
    // An empty hash, one too long to fit with its NUL, or one holding a NUL is refused before
    // libsodium sees it.
    if (phcHash.empty() || phcHash.size() >= crypto_pwhash_STRBYTES ||
        phcHash.find('\0') != std::string_view::npos)
        return false;
    const std::string hash(phcHash); // libsodium wants it NUL-terminated
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool constantTimeEquals(std::string_view a, std::string_view b)
{
    // Only the contents are compared in constant time; a length difference returns at once. Two
    // empty views are equal without calling CRYPTO_memcmp.
    if (a.size() != b.size())
        return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// ---- base64 ----------------------------------------------------------------------------------

std::string base64Encode(std::string_view bytes)
{
    return encode(bytes, kStd, true);
}

std::optional<std::string> base64Decode(std::string_view text)
{
    return decode(text, kStd, true);
}

std::string base64UrlEncode(std::string_view bytes)
{
    return encode(bytes, kUrl, false);
}

std::optional<std::string> base64UrlDecode(std::string_view text)
{
    return decode(text, kUrl, false);
}

// ---- JWT -------------------------------------------------------------------------------------

JwtSigner::JwtSigner(std::string secret) : FSecret(secret.empty() ? randomKey() : std::move(secret)) {}

// The payload holds sub, iat and exp = iat + lifetime (iat 1000 with 3600 s gives exp 4600). The
// header is fixed text, and the HMAC covers "header.payload", all in unpadded URL base64.
std::string JwtSigner::issue(std::string_view subject, std::chrono::seconds lifetime) const
{
    const std::int64_t iat = unixSeconds(std::chrono::system_clock::now());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("sub");
    writer.String(subject.data(), static_cast<rapidjson::SizeType>(subject.size()));
    writer.Key("iat");
    writer.Int64(iat);
    writer.Key("exp");
    writer.Int64(iat + lifetime.count());
    writer.EndObject();

    const std::string signingInput = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})") + "." +
                                     base64UrlEncode(std::string_view(buffer.GetString(), buffer.GetSize()));
    return signingInput + "." + base64UrlEncode(hmacSha256(FSecret, signingInput));
}

std::optional<std::string> JwtSigner::verify(std::string_view token) const
{
    return verifyAt(token, std::chrono::system_clock::now());
}

std::optional<std::string> JwtSigner::verifyAt(std::string_view token,
                                               std::chrono::system_clock::time_point now) const
{
    // Exactly two dots: none, one or a third makes the token refused.
    const std::size_t dot1 = token.find('.');
    if (dot1 == std::string_view::npos)
        return std::nullopt;
    const std::size_t dot2 = token.find('.', dot1 + 1);
    if (dot2 == std::string_view::npos || token.find('.', dot2 + 1) != std::string_view::npos)
        return std::nullopt;

    // The algorithm is ours to choose, never the token's: anything but HS256 (including "none") is refused.
    const auto header = parseJsonObject(token.substr(0, dot1));
    if (!header)
        return std::nullopt;
    const auto alg = header->FindMember("alg");
    if (alg == header->MemberEnd() || !alg->value.IsString() ||
        std::string_view(alg->value.GetString()) != "HS256")
        return std::nullopt;
    const auto typ = header->FindMember("typ");
    if (typ != header->MemberEnd() &&
        (!typ->value.IsString() || std::string_view(typ->value.GetString()) != "JWT"))
        return std::nullopt;

    // Compared as text: strict decoding makes the encoding canonical, so this is the signature compare.
    const std::string expected = base64UrlEncode(hmacSha256(FSecret, token.substr(0, dot2)));
    if (!constantTimeEquals(expected, token.substr(dot2 + 1)))
        return std::nullopt;

    const auto payload = parseJsonObject(token.substr(dot1 + 1, dot2 - dot1 - 1));
    if (!payload)
        return std::nullopt;
    // An absent claim passes. iat is read only so that a non-integer value refuses the token.
    std::optional<std::int64_t> exp, nbf, iat;
    if (!readTime(*payload, "exp", exp) || !readTime(*payload, "nbf", nbf) || !readTime(*payload, "iat", iat))
        return std::nullopt;
    const std::int64_t nowSeconds = unixSeconds(now);
    if (!exp || nowSeconds >= *exp) // tokens without an expiry are not ours
        return std::nullopt;
    // exp is exclusive (now equal to exp is refused) and nbf is inclusive.
    if (nbf && nowSeconds < *nbf)
        return std::nullopt;
    const auto sub = payload->FindMember("sub");
    if (sub == payload->MemberEnd() || !sub->value.IsString())
        return std::nullopt;
    // Copied with its stored length, so the subject keeps any embedded NUL.
    return std::string(sub->value.GetString(), sub->value.GetStringLength());
}

// ---- transaction handles ---------------------------------------------------------------------

HandleSigner::HandleSigner(std::string key) : FKey(key.empty() ? randomKey() : std::move(key)) {}

// The payload is 16 bytes, id then sequence, big-endian. The handle is "payload.tag": 22
// characters, a dot, then a 43-character HMAC.
std::string HandleSigner::make(std::uint64_t id, std::uint64_t sequence) const
{
    std::string payload;
    putUint64(payload, id);
    putUint64(payload, sequence);
    std::string tagged(kHandleContext);
    tagged += payload;
    return base64UrlEncode(payload) + "." + base64UrlEncode(hmacSha256(FKey, tagged));
}

std::optional<HandleSigner::Parsed> HandleSigner::parse(std::string_view handle) const
{
    // Only the first dot splits. Anything after it must equal the tag text exactly, so extra dots
    // fail the compare.
    const std::size_t dot = handle.find('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const auto payload = base64UrlDecode(handle.substr(0, dot));
    // Rejects any payload that does not decode to exactly 16 bytes, the size make writes.
    if (!payload || payload->size() != 16)
        return std::nullopt;
    std::string tagged(kHandleContext);
    tagged += *payload;
    if (!constantTimeEquals(base64UrlEncode(hmacSha256(FKey, tagged)), handle.substr(dot + 1)))
        return std::nullopt;
    return Parsed{getUint64(std::string_view(*payload).substr(0, 8)),
                  getUint64(std::string_view(*payload).substr(8))};
}

// ---- credential cache ------------------------------------------------------------------------

struct CredentialCache::Impl
{
    // The user tag lets forget drop every entry of a user without the cache keeping user names.
    struct Entry
    {
        std::string userTag;
        std::chrono::steady_clock::time_point expiry;
    };

    // A zero or negative lifetime makes remember store nothing.
    std::chrono::seconds lifetime;
    Clock clock;
    std::string processKey = randomKey();
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;

    // The user's length goes first, so no (user, password) pair can be read as another.
    std::string credentialTag(std::string_view user, std::string_view password) const
    {
        // The 'c' and 'u' prefixes keep credential tags and user tags from sharing an HMAC input.
        // With the length prefix, user "ab" with password "c" and user "a" with password "bc" give
        // different inputs.
        std::string input("c");
        putUint64(input, user.size());
        input += user;
        input += password;
        return hmacSha256(processKey, input);
    }

    std::string userTag(std::string_view user) const
    {
        std::string input("u");
        input += user;
        return hmacSha256(processKey, input);
    }

    void purgeExpired(std::chrono::steady_clock::time_point now)
    {
        // Drops entries whose expiry is at or before now.
        std::erase_if(entries, [now](const auto& item) { return item.second.expiry <= now; });
    }
};

namespace {
// The entry count at which remember purges, which keeps the map at this many entries at most.
constexpr std::size_t kMaxCachedCredentials = 10000;
}

// Uses steady_clock, so changes to the wall clock do not move expiries; the other constructor
// accepts any clock.
CredentialCache::CredentialCache(std::chrono::seconds lifetime)
    : CredentialCache(lifetime, [] { return std::chrono::steady_clock::now(); })
{
}

CredentialCache::CredentialCache(std::chrono::seconds lifetime, Clock clock) : FImpl(std::make_unique<Impl>())
{
    FImpl->lifetime = lifetime;
    FImpl->clock = std::move(clock);
}

CredentialCache::~CredentialCache() = default;

bool CredentialCache::contains(std::string_view user, std::string_view password)
{
    // The HMAC and the clock reading happen before the lock is taken, so the mutex covers only the
    // map access.
    const std::string tag = FImpl->credentialTag(user, password);
    const auto now = FImpl->clock();
    std::lock_guard lock(FImpl->mutex);
    const auto it = FImpl->entries.find(tag);
    if (it == FImpl->entries.end())
        return false;
    // An expired entry is erased as soon as a lookup finds it.
    if (it->second.expiry <= now) {
        FImpl->entries.erase(it);
        return false;
    }
    return true;
}

void CredentialCache::remember(std::string_view user, std::string_view password)
{
    if (FImpl->lifetime.count() <= 0)
        return;
    std::string tag = FImpl->credentialTag(user, password);
    std::string userTag = FImpl->userTag(user);
    const auto now = FImpl->clock();
    std::lock_guard lock(FImpl->mutex);
    // Bounded: a flood of distinct logins costs a re-verification, never unbounded memory.
    if (FImpl->entries.size() >= kMaxCachedCredentials) {
        FImpl->purgeExpired(now);
        if (FImpl->entries.size() >= kMaxCachedCredentials)
            FImpl->entries.clear();
    }
    // Remembering the same credentials again replaces the entry, so the expiry restarts from now.
    FImpl->entries[std::move(tag)] = Impl::Entry{std::move(userTag), now + FImpl->lifetime};
}

void CredentialCache::forget(std::string_view user)
{
    const std::string userTag = FImpl->userTag(user);
    std::lock_guard lock(FImpl->mutex);
    // Removes the user's entries for every password cached.
    std::erase_if(FImpl->entries, [&](const auto& item) { return item.second.userTag == userTag; });
}

void CredentialCache::clear()
{
    std::lock_guard lock(FImpl->mutex);
    FImpl->entries.clear();
}

} // namespace tervalis::server
