/*
 * Checks Rijndael with a 256-bit block, which is not AES since AES fixes the block at 128 bits,
 * both as a raw block cipher and in CBC mode with and without padding. The raw cipher also serves
 * as a tool for the CBC tests: it confirms the chaining and builds ciphertexts whose padding is
 * bad on purpose.
 */
#include "engine/crypto/rijndael256.hpp"

#include <gtest/gtest.h>

#include "tests/engine/crypto/hex.hpp"

using namespace eng::crypto;
using crypto_test::counting;
using crypto_test::toHex;

namespace {
// The input must not be longer than a block; a shorter one leaves the rest zero.
Rijndael256::Block blockOf(const Bytes& b) {
  Rijndael256::Block out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}
}  // namespace

TEST(Rijndael256, MatchesTheKnownAnswersOfTheWideBlock) {
  const Rijndael256 zeroKey(Bytes(32, 0));
  const auto once = zeroKey.encryptBlock(Rijndael256::Block{});
  EXPECT_EQ(toHex(once), "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3");
  // Feeding the first output back in gives an answer for a nonzero block, and lets decryption walk
  // back two steps.
  const auto twice = zeroKey.encryptBlock(once);
  EXPECT_EQ(toHex(twice), "9843e807319c32ad1ea3935ef56a2ba96e4bf19c30e47d88a2b97cbbf2e159e7");
  EXPECT_EQ(zeroKey.decryptBlock(twice), once);
  EXPECT_EQ(zeroKey.decryptBlock(once), Rijndael256::Block{});
}

TEST(Rijndael256, CbcMatchesTheKnownAnswerForOneUnpaddedBlock) {
  const Bytes key = counting(32), iv(32, 0), plain = counting(32);
  // Without padding 32 bytes stay 32; the default mode would add a whole second block.
  const Bytes cipher = rijndael256CbcEncrypt(key, iv, plain, BlockPadding::None);
  EXPECT_EQ(toHex(cipher), "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d");
  EXPECT_EQ(rijndael256CbcDecrypt(key, iv, cipher, BlockPadding::None), plain);
}

TEST(Rijndael256, CbcChainsBlocksThroughThePreviousCiphertext) {
  const Bytes key = counting(32), iv(32, 0);
  Bytes plain = counting(32);
  plain.insert(plain.end(), 32, 0);
  const Bytes cipher = rijndael256CbcEncrypt(key, iv, plain, BlockPadding::None);
  ASSERT_EQ(cipher.size(), 64u);
  // The second plaintext block is zero, so its cipher input is the first ciphertext block.
  const Rijndael256 raw(key);
  EXPECT_EQ(toHex(ByteView(cipher).subspan(32)), toHex(raw.encryptBlock(blockOf(Bytes(cipher.begin(), cipher.begin() + 32)))));
}

TEST(Rijndael256, Pkcs7RoundTripsEveryLengthAroundTheBlockSize) {
  const Bytes key = counting(32);
  Bytes iv = counting(32);
  // Makes the vector differ from the key, which is the same counting run.
  iv[0] = 0xaa;
  for (std::size_t n = 0; n <= 96; ++n) {
    const Bytes plain = counting(n);
    const Bytes cipher = rijndael256CbcEncrypt(key, iv, plain);
    // 31 bytes give 32, but 32 give 64.
    EXPECT_EQ(cipher.size(), (n / 32 + 1) * 32) << n;
    EXPECT_EQ(rijndael256CbcDecrypt(key, iv, cipher), plain) << n;
  }
}

TEST(Rijndael256, RefusesBadKeysVectorsLengthsAndPadding) {
  const Bytes key = counting(32), iv(32, 1);
  EXPECT_THROW(Rijndael256(Bytes(16, 0)), CryptoError);
  EXPECT_THROW(rijndael256CbcEncrypt(Bytes(24, 0), iv, Bytes(3)), CryptoError);
  EXPECT_THROW(rijndael256CbcEncrypt(key, Bytes(16, 0), Bytes(3)), CryptoError);
  // Without padding the plaintext must already fill whole blocks.
  EXPECT_THROW(rijndael256CbcEncrypt(key, iv, Bytes(31), BlockPadding::None), CryptoError);
  EXPECT_THROW(rijndael256CbcDecrypt(key, iv, Bytes{}), CryptoError);
  EXPECT_THROW(rijndael256CbcDecrypt(key, iv, Bytes(33)), CryptoError);
  Bytes cipher = rijndael256CbcEncrypt(key, iv, asBytes("saved record"));
  // One changed bit garbles the whole deciphered block, so its padding no longer fits.
  cipher.back() ^= 1;
  EXPECT_THROW(rijndael256CbcDecrypt(key, iv, cipher), CryptoError);
  // A block that deciphers to a padding byte of 0 or above 32 is refused too.
  const Rijndael256 raw(key);
  Rijndael256::Block zeroPad{};
  Rijndael256::Block bigPad{};
  bigPad.fill(33);
  for (const auto& p : {zeroPad, bigPad}) {
    Rijndael256::Block x = p;
    // CBC decryption XORs the vector in after the block cipher, so XORing it here first makes the
    // deciphered block come out as p.
    for (std::size_t i = 0; i < 32; ++i) x[i] ^= iv[i];
    const auto c = raw.encryptBlock(x);
    EXPECT_THROW(rijndael256CbcDecrypt(key, iv, Bytes(c.begin(), c.end())), CryptoError);
  }
}
