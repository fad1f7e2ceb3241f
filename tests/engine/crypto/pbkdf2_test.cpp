/*
 * Checks PBKDF2 with HMAC-SHA1 against the RFC 6070 vectors, then a 32-byte derivation for
 * repeatability and for its dependence on the password, then parameters that must throw
 * CryptoError.
 */
#include "engine/crypto/pbkdf2.hpp"

#include <gtest/gtest.h>

#include "tests/engine/crypto/hex.hpp"

using namespace eng::crypto;
using namespace std::string_view_literals;

// Views rather than C strings, so the case with zero bytes inside its password and salt keeps its
// full length.
struct Rfc6070Case {
  std::string_view password, salt;
  int iterations;
  std::size_t length;
  std::string_view expected;
};

// RFC 6070, leaving out the 16777216-iteration case for time.
const Rfc6070Case kRfc6070[] = {
    {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
    {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
    {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
};

TEST(Pbkdf2HmacSha1, MatchesRfc6070) {
  for (const auto& c : kRfc6070)
    EXPECT_EQ(crypto_test::toHex(pbkdf2HmacSha1(asBytes(c.password), asBytes(c.salt), c.iterations, c.length)), c.expected)
        << c.password << " / " << c.iterations;
}

TEST(Pbkdf2HmacSha1, GivesTheThirtyTwoByteKeyOfTheSaveFileEncoder) {
  const Bytes salt = crypto_test::counting(32);
  // SHA-1 gives 20 bytes at a time, so 32 bytes need a second output block, cut to 12.
  const Bytes a = pbkdf2HmacSha1(asBytes("pass-word!"), salt, 1000, 32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, pbkdf2HmacSha1(asBytes("pass-word!"), salt, 1000, 32));
  EXPECT_NE(a, pbkdf2HmacSha1(asBytes("pass-word?"), salt, 1000, 32));
}

TEST(Pbkdf2HmacSha1, RefusesNonsenseParameters) {
  // Iteration count and key length must both be at least 1.
  EXPECT_THROW(pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 0, 20), CryptoError);
  EXPECT_THROW(pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 1, 0), CryptoError);
}
