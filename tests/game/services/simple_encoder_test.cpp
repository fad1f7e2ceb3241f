/*
 * Encodes text under a password and decodes it again, and pins the size of the result: base64 over
 * 64 leading bytes and then whole blocks of 32. A bad password and damaged input both have to end
 * in EncoderError, so a caller has one type to catch.
 */
#include "game/services/persist/simple_encoder.hpp"

#include <gtest/gtest.h>

#include "engine/crypto/base64.hpp"

using game::EncoderError;
using game::SimpleEncoder;

TEST(SimpleEncoder, RoundTripsTextsOfEveryLengthAroundTheBlock) {
  SimpleEncoder encoder;
  // The lengths cross the block edges at 32 and 64. Padding is added even to a full block: 31
  // characters give 64 + 32 = 96 bytes, and 32 give 64 + 64 = 128.
  for (std::size_t n = 0; n <= 70; ++n) {
    const std::string text(n, static_cast<char>('a' + n % 26));
    const std::string encoded = encoder.Encode(text, "pass-word!");
    const auto raw = eng::crypto::base64Decode(encoded);
    EXPECT_EQ(raw.size(), 64 + (n / 32 + 1) * 32) << n;
    EXPECT_EQ(encoder.Decode(encoded, "pass-word!"), text) << n;
  }
}

TEST(SimpleEncoder, DrawsAFreshSaltAndVectorEachTime) {
  SimpleEncoder encoder;
  EXPECT_NE(encoder.Encode("same", "pw"), encoder.Encode("same", "pw"));
}

TEST(SimpleEncoder, RefusesAnEmptyPassword) {
  SimpleEncoder encoder;
  EXPECT_THROW(encoder.Encode("x", ""), EncoderError);
  EXPECT_THROW(encoder.Decode(encoder.Encode("x", "pw"), ""), EncoderError);
}

TEST(SimpleEncoder, RefusesAWrongPasswordAndDamagedTextWithoutReadingPastIt) {
  SimpleEncoder encoder;
  const std::string good = encoder.Encode("{\"Score\":1}", "pass-word!");
  EXPECT_THROW(encoder.Decode(good, "pass-word?"), EncoderError);
  const auto raw = eng::crypto::base64Decode(good);
  auto cut = [&](std::size_t n) { return eng::crypto::base64Encode(eng::crypto::ByteView(raw).first(n)); };
  // Up to 64 bytes there is no block to decode, and 65 and 95 end inside the first one. The
  // shortest whole result has 96.
  for (std::size_t n : {0u, 1u, 31u, 32u, 63u, 64u, 65u, 95u})
    EXPECT_THROW(encoder.Decode(cut(n), "pass-word!"), EncoderError) << n;
  auto flipped = raw;
  // The length stays right here, so the refusal has to come from the content.
  flipped.back() ^= 0x80;
  EXPECT_THROW(encoder.Decode(eng::crypto::base64Encode(flipped), "pass-word!"), EncoderError);
  EXPECT_THROW(encoder.Decode(good.substr(1), "pass-word!"), EncoderError);
  EXPECT_THROW(encoder.Decode("!!!!", "pass-word!"), EncoderError);
  EXPECT_THROW(encoder.Decode("", "pass-word!"), EncoderError);
}
