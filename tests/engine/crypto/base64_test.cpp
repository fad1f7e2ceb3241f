/*
 * Checks base64 against the RFC 4648 vectors, with random round trips and with malformed text that
 * must throw CryptoError.
 */
#include "engine/crypto/base64.hpp"

#include <gtest/gtest.h>

#include "engine/crypto/random_bytes.hpp"

using namespace eng::crypto;

TEST(Base64, EncodesAndDecodesTheRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},   {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(base64Encode(asBytes(plain)), encoded);
    EXPECT_EQ(toText(base64Decode(encoded)), plain) << encoded;
  }
}

// Each = takes one byte off the last group of three.
TEST(Base64, PaddingIsNotDecodedAsZeroBytes) {
  EXPECT_EQ(base64Decode("AA==").size(), 1u);
  EXPECT_EQ(base64Decode("AAA=").size(), 2u);
  EXPECT_EQ(base64Decode("AAAA").size(), 3u);
}

TEST(Base64, RoundTripsRandomBytesOfEveryLength) {
  for (std::size_t n = 0; n < 70; ++n) {
    const Bytes bytes = randomBytes(n);
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);
  }
}

TEST(Base64, RefusesDamagedText) {
  // Decoding is strict about unused bits: Zh== leaves 0001 after its one byte, where the valid
  // Zg== leaves 0000.
  for (const char* bad : {"A", "AA", "AAA", "AAAAA", "A===", "====", "AA=A", "=AAA", "AA A", "AAA\n", "AA*A", "Zg==Zg==",
                          "Zh==", "Zm9=", "Zg=\0"}) {
    EXPECT_THROW(base64Decode(bad), CryptoError) << bad;
  }
  // The explicit length keeps the zero byte in the text; the C string in the list above ends
  // before it.
  EXPECT_THROW(base64Decode(std::string_view("Zg=\0", 4)), CryptoError);
}
