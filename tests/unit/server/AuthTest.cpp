/*
 * Exercises the server's auth helpers through their public functions, with no server running.
 * Passwords go through a salted argon2id hash and a verifier, and secrets are compared by a
 * constant-time equality. Base64 and base64url coders back the JWT tokens and signed handles,
 * whose tests alter single characters and segments and expect every altered form to be refused. A
 * credential cache reads time through an injected clock, so expiry can be stepped through exactly.
 * The secrets and users here are fixed test values, and an empty secret gives each signer a random
 * key of its own.
 */
#include "auth/Auth.h"

#include <gtest/gtest.h>

using namespace tervalis::server;
using namespace std::chrono_literals;

namespace {

TEST(Password, HashRoundTripAndWrongPassword)
{
    const std::string hash = hashPassword("s3nh@ forte");
    // rfind with start position 0 only matches at the front, so this checks that the hash carries
    // the argon2id prefix.
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_TRUE(verifyPassword(hash, "s3nh@ forte"));
    EXPECT_FALSE(verifyPassword(hash, "s3nh@ fortE"));
    EXPECT_FALSE(verifyPassword(hash, ""));
    // Two hashes of the same password differ, so verification cannot be a plain string comparison
    // against a fresh hash.
    EXPECT_NE(hashPassword("s3nh@ forte"), hash); // salted
    // An empty or malformed stored hash yields false rather than throwing.
    EXPECT_FALSE(verifyPassword("", "x"));
    EXPECT_FALSE(verifyPassword("not a hash", "x"));
}

TEST(ConstantTimeEquals, ComparesWholeContent)
{
    EXPECT_TRUE(constantTimeEquals("", ""));
    // Built with explicit lengths so the embedded NUL is kept, and the comparison must look past
    // it.
    EXPECT_TRUE(constantTimeEquals(std::string("a\0b", 3), std::string("a\0b", 3)));
    EXPECT_FALSE(constantTimeEquals(std::string("a\0b", 3), std::string("a\0c", 3)));
    EXPECT_FALSE(constantTimeEquals("abc", "ab"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
}

TEST(Base64, KnownVectorsAndStrictDecoding)
{
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain) << encoded;
    }
    EXPECT_EQ(base64Decode("Zm8"), "fo"); // padding optional
    // The same bytes in base64url: '_' replaces '/' and the padding is dropped.
    EXPECT_EQ(base64UrlEncode("\xff\xfe"), "__4");
    EXPECT_EQ(base64UrlDecode("__4"), "\xff\xfe");
    // "Z" is too short for a byte, '!' is outside the alphabet, '=' sits mid-string, and a space
    // is refused. In "Zh==" the 'h' is 33 = 100001: its first two bits complete 'f', and the spare
    // bits 0001 are not zero, so a strict decoder refuses it.
    for (const char* bad : {"Z", "Zm9v!", "Zm=9", "Zh==", "Zm9v Yg=="})
        EXPECT_FALSE(base64Decode(bad)) << bad;
    EXPECT_FALSE(base64UrlDecode("Zm8=")); // no padding in base64url
    EXPECT_FALSE(base64UrlDecode("//4"));  // wrong alphabet
}

// Joins the three dot-separated segments without signing, so tests can pair any header with any
// payload.
std::string fakeToken(const std::string& header, const std::string& payload,
                      const std::string& signature = "")
{
    return base64UrlEncode(header) + "." + base64UrlEncode(payload) + "." + signature;
}

class Jwt : public ::testing::Test
{
protected:
    JwtSigner FSigner{"segredo-de-teste"};
    // The fixture's token for "maria" is valid for one hour from construction.
    std::string FToken = FSigner.issue("maria", 1h);
};

TEST_F(Jwt, IssuedTokenVerifies)
{
    EXPECT_EQ(FSigner.verify(FToken), "maria");
    // A second signer built from the same secret accepts the token, so the key depends only on a
    // non-empty secret and not on the signer instance.
    EXPECT_EQ(JwtSigner("segredo-de-teste").verify(FToken), "maria");
}

TEST_F(Jwt, SubjectIsEscaped)
{
    // A quote, a backslash and a two-byte UTF-8 character must survive the subject's escaping into
    // JSON and back.
    const std::string subject = "a\"b\\c\xc3\xa7";
    EXPECT_EQ(FSigner.verify(FSigner.issue(subject, 1min)), subject);
}

TEST_F(Jwt, ExpiredTokenIsRefused)
{
    const auto now = std::chrono::system_clock::now();
    // Checked one minute before and one minute after the one-hour expiry.
    EXPECT_EQ(FSigner.verifyAt(FToken, now + 59min), "maria");
    EXPECT_FALSE(FSigner.verifyAt(FToken, now + 61min));
    // A zero or negative lifetime gives a token that is already expired.
    EXPECT_FALSE(FSigner.verify(FSigner.issue("maria", 0s)));
    EXPECT_FALSE(FSigner.verify(FSigner.issue("maria", -10s)));
}

TEST_F(Jwt, TamperingIsRefused)
{
    const std::size_t dot1 = FToken.find('.');
    const std::size_t dot2 = FToken.rfind('.');
    const std::string header = FToken.substr(0, dot1);
    const std::string signature = FToken.substr(dot2 + 1);
    // The payload is decoded back to JSON text so its fields can be edited before re-encoding.
    const std::string payload = *base64UrlDecode(FToken.substr(dot1 + 1, dot2 - dot1 - 1));

    std::string otherSubject = payload;
    otherSubject.replace(otherSubject.find("maria"), 5, "admin");
    std::string longerLife = payload;
    // Overwrites the first digit of the "exp" value with 9 and keeps the original signature.
    longerLife.replace(longerLife.find("\"exp\":") + 6, 1, "9");

    std::vector<std::pair<std::string, std::string>> tampered = {
        {"payload with other subject", header + "." + base64UrlEncode(otherSubject) + "." + signature},
        {"payload with later expiry", header + "." + base64UrlEncode(longerLife) + "." + signature},
        {"signature removed", FToken.substr(0, dot2 + 1)},
        {"signature truncated", FToken.substr(0, FToken.size() - 1)},
        {"signature extended", FToken + "A"},
        {"extra segment", FToken + ".x"},
        {"two segments", FToken.substr(0, dot2)},
        {"garbage", "abc"},
        {"empty", ""},
    };
    // Every single-character change of the signature, including the last character's spare bits.
    for (std::size_t k = dot2 + 1; k < FToken.size(); ++k) {
        // A 32-byte signature takes 43 base64url characters, that is 258 bits, so the last
        // character has 2 spare bits. 'A' (0) and 'B' (1) differ only there, while 'Q' (16) and
        // '_' (63) also change data bits.
        for (const char replacement : {'A', 'B', 'Q', '_'}) {
            // Skipped when the character already equals the replacement, since the token would be
            // unchanged.
            if (FToken[k] == replacement)
                continue;
            std::string t = FToken;
            t[k] = replacement;
            tampered.emplace_back("signature char " + std::to_string(k), t);
        }
    }
    for (const auto& [label, token] : tampered)
        EXPECT_FALSE(FSigner.verify(token)) << label;
}

TEST_F(Jwt, OtherAlgorithmsAndSecretsAreRefused)
{
    // A far-off expiry, so only the header and the signature can cause a refusal.
    const std::string payload = R"({"sub":"maria","iat":1,"exp":99999999999})";
    const std::string body = base64UrlEncode(payload);
    // A correctly computed HS256 signature under a header naming another algorithm must still fail.
    const JwtSigner sameSecret("segredo-de-teste");
    const std::string good = sameSecret.issue("maria", 1h);
    const std::string goodSig = good.substr(good.rfind('.') + 1);

    const std::vector<std::pair<std::string, std::string>> refused = {
        {"alg none, no signature", fakeToken(R"({"alg":"none","typ":"JWT"})", payload)},
        {"alg NONE", fakeToken(R"({"alg":"NONE"})", payload)},
        {"alg HS512", fakeToken(R"({"alg":"HS512","typ":"JWT"})", payload, goodSig)},
        {"alg missing", fakeToken(R"({"typ":"JWT"})", payload, goodSig)},
        {"alg not a string", fakeToken(R"({"alg":256})", payload, goodSig)},
        {"header not json", base64UrlEncode("{alg") + "." + body + "." + goodSig},
        {"wrong secret", JwtSigner("outro-segredo").issue("maria", 1h)},
    };
    for (const auto& [label, token] : refused)
        EXPECT_FALSE(FSigner.verify(token)) << label;
}

TEST(JwtEmptySecret, UsesRandomKeyNotEmptyKey)
{
    // An empty secret is not used as the key: each signer gets its own key, so b refuses a's
    // token.
    const JwtSigner a("");
    const JwtSigner b("");
    const std::string token = a.issue("maria", 1h);
    EXPECT_EQ(a.verify(token), "maria");
    EXPECT_FALSE(b.verify(token));
}

TEST(Handle, RoundTripAndTamperingRefused)
{
    const HandleSigner signer("chave-de-teste");
    const std::string handle = signer.make(42, 7);
    const auto parsed = signer.parse(handle);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 42u);
    EXPECT_EQ(parsed->sequence, 7u);
    // The largest 64-bit id must survive the round trip.
    const auto big = signer.parse(signer.make(UINT64_MAX, 0));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->id, UINT64_MAX);

    EXPECT_FALSE(HandleSigner("outra-chave").parse(handle));
    // A signer with an empty key is random, so it refuses a handle made under a real key.
    EXPECT_FALSE(HandleSigner("").parse(handle));
    EXPECT_FALSE(signer.parse(""));
    EXPECT_FALSE(signer.parse("."));
    EXPECT_FALSE(signer.parse(handle + "A"));
    EXPECT_FALSE(signer.parse(handle.substr(0, handle.size() - 1)));
    // A handle's tag must not transfer to another id or sequence.
    const std::string other = signer.make(43, 7);
    // Splices the id and sequence part of handle 43 before the tag of handle 42.
    EXPECT_FALSE(signer.parse(other.substr(0, other.find('.')) + handle.substr(handle.find('.'))));
    for (std::size_t k = 0; k < handle.size(); ++k) {
        std::string t = handle;
        // Every character is changed to 'A' or 'B', whichever differs from it.
        t[k] = t[k] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(signer.parse(t)) << "changed char " << k;
    }
}

TEST(Handle, EmptyKeyIsRandomPerSigner)
{
    const HandleSigner a("");
    const HandleSigner b("");
    EXPECT_TRUE(a.parse(a.make(1, 1)));
    EXPECT_FALSE(b.parse(a.make(1, 1)));
}

class CredentialCacheTest : public ::testing::Test
{
protected:
    // The clock starts far from zero, and tests move it by changing FNow, which the cache reads
    // through the lambda.
    std::chrono::steady_clock::time_point FNow{std::chrono::hours(1000)};
    // Entries live 10 seconds by the injected clock.
    CredentialCache FCache{10s, [this] { return FNow; }};
};

TEST_F(CredentialCacheTest, RemembersUntilExpiry)
{
    EXPECT_FALSE(FCache.contains("ana", "senha"));
    FCache.remember("ana", "senha");
    EXPECT_TRUE(FCache.contains("ana", "senha"));
    FNow += 9s;
    EXPECT_TRUE(FCache.contains("ana", "senha"));
    // At an age of exactly 10 seconds the entry is gone, so the lifetime's end is excluded.
    FNow += 1s;
    EXPECT_FALSE(FCache.contains("ana", "senha"));
    FCache.remember("ana", "senha"); // remembered again after expiry
    EXPECT_TRUE(FCache.contains("ana", "senha"));
}

TEST_F(CredentialCacheTest, MatchesExactPairOnly)
{
    FCache.remember("ana", "senha");
    FCache.remember(std::string("a\0b", 3), "c");
    EXPECT_FALSE(FCache.contains("ana", "Senha"));
    EXPECT_FALSE(FCache.contains("Ana", "senha"));
    EXPECT_FALSE(FCache.contains("ana", ""));
    // "anas" with "enha" joins to the same bytes as "ana" with "senha", so the key must keep where
    // the user ends.
    EXPECT_FALSE(FCache.contains("anas", "enha"));
    EXPECT_FALSE(FCache.contains("a", std::string("b\0c", 3))); // same bytes joined, other split
}

TEST_F(CredentialCacheTest, ForgetAndClear)
{
    FCache.remember("ana", "s1");
    FCache.remember("ana", "s2");
    FCache.remember("bia", "s3");
    // Forgetting a user drops every password remembered for that user and leaves the other users.
    FCache.forget("ana");
    EXPECT_FALSE(FCache.contains("ana", "s1"));
    EXPECT_FALSE(FCache.contains("ana", "s2"));
    EXPECT_TRUE(FCache.contains("bia", "s3"));
    FCache.clear();
    EXPECT_FALSE(FCache.contains("bia", "s3"));
}

} // namespace
