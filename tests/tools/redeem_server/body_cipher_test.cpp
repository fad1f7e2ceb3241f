/*
 * Pins down the text form of enciphered bodies and the Base64 coding beneath it. Fixed pairs of
 * plain and wire text hold the format still, round trips cover the lengths around the block size,
 * and damaged input must come back as an empty optional and not as an exception. A bad key is
 * different: the constructor throws for it.
 */
#include "tools/redeem_server/base64.hpp"
#include "tools/redeem_server/body_cipher.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace redeem {
namespace {

constexpr const char* kKey = "0123456789ABCDEF";

TEST(BodyCipher, MatchesTheKnownAnswersAndReadsThemBack) {
  struct Case {
    std::string plain;
    std::string wire;
  };
  // The empty text still fills a whole block: its 24 Base64 characters hold 16 bytes. The 19 bytes
  // of the first case grow to 32 bytes, which is 44 characters.
  const Case cases[] = {
      {R"({"isSuccess":false})", "S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc="},
      {"", "NK8zbJ8DGzVWc4xj5h6i9g=="},
  };
  const BodyCipher cipher(kKey);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(cipher.encipher(c.plain), c.wire);
    EXPECT_EQ(cipher.decipher(c.wire), c.plain);
  }
}

TEST(BodyCipher, RoundTripsTextOfEveryLengthAroundTheBlockSize) {
  const BodyCipher cipher(kKey);
  std::string text;
  // Lengths 0 to 33 reach past two blocks, so 15, 16, 17 and 31, 32, 33 are covered. The text
  // grows after the check, so round n tests exactly n bytes.
  for (int n = 0; n <= 33; ++n) {
    ASSERT_EQ(cipher.decipher(cipher.encipher(text)), text) << "length " << n;
    text += static_cast<char>(n % 2 ? 'x' : '\xC3');  // also bytes outside ASCII
  }
}

TEST(BodyCipher, RefusesWhatItDidNotEncipherUnderItsKey) {
  const BodyCipher cipher(kKey);
  const std::string good = cipher.encipher(R"({"isSuccess":true})");
  const std::string cases[] = {
      "",                                        // no cipher text at all
      "not base64!",                             // outside the alphabet
      good.substr(0, good.size() - 1),           // not a multiple of four
      " " + good.substr(1),                      // white space
      "QUJD",                                    // three bytes: not whole blocks
      BodyCipher("FEDCBA9876543210").encipher(R"({"isSuccess":true})"),  // another key
  };
  for (const std::string& text : cases) {
    EXPECT_FALSE(cipher.decipher(text).has_value()) << text;
  }
}

TEST(BodyCipher, TakesOnlySixteenLettersAndDigitsAndNeverRepeatsTheKey) {
  // The last key has 14 ASCII characters and one two-byte UTF-8 letter. Its 16 bytes have the
  // right length, so it must fail on the kind of character.
  const std::string bad[] = {"", "0123456789ABCDE", "0123456789ABCDEF0", "0123456789ABCDE!", "0123456789ABCD\xC3\xA9"};
  for (const std::string& key : bad) {
    EXPECT_FALSE(BodyCipher::isValidKey(key)) << key;
    try {
      BodyCipher cipher(key);
      ADD_FAILURE() << "accepted " << key;
    } catch (const std::invalid_argument& e) {
      // Searching for an empty text succeeds at position 0, so the check on the message would fail
      // for the empty key whatever the message says.
      if (!key.empty()) {
        EXPECT_EQ(std::string(e.what()).find(key), std::string::npos);
      }
    }
  }
  EXPECT_TRUE(BodyCipher::isValidKey("Dev0Key1Local234"));
}

TEST(Base64, DecodesPaddingExactly) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  // The zero byte is built with an explicit length because a std::string made from a literal would
  // end before it.
  const Case cases[] = {{"", ""}, {"TQ==", "M"}, {"TWE=", "Ma"}, {"TWFu", "Man"}, {"AA==", std::string(1, '\0')}};
  for (const Case& c : cases) {
    EXPECT_EQ(decodeBase64(c.text), c.bytes) << c.text;
    EXPECT_EQ(encodeBase64(c.bytes), c.text);
  }
  // One letter carries six bits, too few for a byte, and nothing may follow the padding.
  EXPECT_FALSE(decodeBase64("T===").has_value());
  EXPECT_FALSE(decodeBase64("TQ=A").has_value());
}

}  // namespace
}  // namespace redeem
