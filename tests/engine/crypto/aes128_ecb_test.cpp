/*
 * Checks AES-128 in ECB mode with padding against fixed ciphertexts, then by round trips, then
 * with inputs that must throw CryptoError. The fixed answers pin the byte format, which round
 * trips alone would not: an encoder and decoder wrong in the same way still agree.
 */
#include "engine/crypto/aes128_ecb.hpp"

#include <gtest/gtest.h>

#include "engine/crypto/base64.hpp"
#include "tests/engine/crypto/hex.hpp"

using namespace eng::crypto;
using crypto_test::fromHex;
using crypto_test::toHex;

namespace {
// Sixteen ASCII characters, so the bytes of the text are the 128-bit key as they stand.
const Bytes kKey = toBytes("0123456789ABCDEF");
}

TEST(Aes128Ecb, MatchesTheKnownAnswersUnderTheBodyKey) {
  EXPECT_EQ(base64Encode(aes128EcbEncrypt(kKey, asBytes("{\"isSuccess\":false}"))),
            "S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc=");
  // Empty input still encrypts to one whole block of padding, so its decryption is empty rather
  // than an error.
  EXPECT_EQ(base64Encode(aes128EcbEncrypt(kKey, asBytes(""))), "NK8zbJ8DGzVWc4xj5h6i9g==");
  EXPECT_EQ(toText(aes128EcbDecrypt(kKey, base64Decode("S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc="))),
            "{\"isSuccess\":false}");
  EXPECT_TRUE(aes128EcbDecrypt(kKey, base64Decode("NK8zbJ8DGzVWc4xj5h6i9g==")).empty());
}

TEST(Aes128Ecb, MatchesTheStandardBlockVector) {
  // A whole 16-byte block gains a full block of padding; its first block is the plain cipher output.
  const Bytes out = aes128EcbEncrypt(fromHex("000102030405060708090a0b0c0d0e0f"), fromHex("00112233445566778899aabbccddeeff"));
  ASSERT_EQ(out.size(), 32u);
  EXPECT_EQ(toHex(ByteView(out).first(16)), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(Aes128Ecb, RoundTripsEveryLengthAroundTheBlockSize) {
  for (std::size_t n = 0; n <= 48; ++n) {
    const Bytes plain = crypto_test::counting(n);
    const Bytes cipher = aes128EcbEncrypt(kKey, plain);
    // Padding adds 1 to 16 bytes: 15 bytes give 16, but 16 give 32.
    EXPECT_EQ(cipher.size(), (n / 16 + 1) * 16) << n;
    EXPECT_EQ(aes128EcbDecrypt(kKey, cipher), plain) << n;
  }
}

TEST(Aes128Ecb, RefusesWrongKeysLengthsAndPadding) {
  EXPECT_THROW(aes128EcbEncrypt(asBytes("short"), asBytes("x")), CryptoError);
  EXPECT_THROW(aes128EcbDecrypt(asBytes("0123456789ABCDEF0"), Bytes(16)), CryptoError);
  // Ciphertext must be a nonzero multiple of 16 bytes, so 0, 15 and 17 are refused.
  EXPECT_THROW(aes128EcbDecrypt(kKey, Bytes{}), CryptoError);
  EXPECT_THROW(aes128EcbDecrypt(kKey, Bytes(15)), CryptoError);
  EXPECT_THROW(aes128EcbDecrypt(kKey, Bytes(17)), CryptoError);
  Bytes cipher = aes128EcbEncrypt(kKey, asBytes("{\"isSuccess\":false}"));
  cipher.back() ^= 0x5a;  // scrambles the last block, and with it the padding
  EXPECT_THROW(aes128EcbDecrypt(kKey, cipher), CryptoError);
}
