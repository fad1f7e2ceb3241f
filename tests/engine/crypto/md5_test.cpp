/*
 * Feeds texts through asBytes into md5 and compares the digests, as hex text or directly as bytes.
 */
#include "engine/crypto/md5.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/crypto/hex.hpp"

using namespace eng::crypto;
using crypto_test::toHex;

TEST(Md5, MatchesTheStandardsTestSuite) {
  struct Case {
    const char* text;
    const char* digest;
  };
  // The 62-byte text needs a second 64-byte block for its padding and length; the 80-byte one
  // already spills its data into a second block.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(toHex(md5(asBytes(c.text))), c.digest) << '"' << c.text << '"';
}

TEST(Md5, HashesEveryByteIncludingZeros) {
  // The explicit length 3 keeps the zero and the b; the bare literal would end after a.
  const std::string withZero("a\0b", 3);
  EXPECT_EQ(md5(asBytes(withZero)).size(), 16u);
  EXPECT_NE(md5(asBytes(withZero)), md5(asBytes("ab"))) << "a zero byte is data, not the end";
}
