/*
 * Checks an AES text cipher with Base64 output against fixed answers in both directions, then its
 * key rule and its failures. Results are optionals, so an empty text that deciphers well stays
 * apart from a failure, which holds no value.
 */
#include "game/economy/rdm/rdm_cipher.hpp"

#include <gtest/gtest.h>

#include "tests/support/log_capture.hpp"

using game::RdmCipher;

namespace {

constexpr const char* kKey = "0123456789ABCDEF";

TEST(RdmCipher, KnownAnswersEncipherAndDecipher) {
  struct Case {
    const char* plain;
    const char* base64;
  };
  // An empty text still enciphers to one full 16-byte block, 24 Base64 characters, while the
  // 19-byte text needs two blocks.
  for (const Case& c : {Case{R"({"isSuccess":false})", "S8yCNzyNfmDllT97HCSVxQJiqgYmwl6ICOkzUkdCpRc="},
                        Case{"", "NK8zbJ8DGzVWc4xj5h6i9g=="}}) {
    EXPECT_EQ(RdmCipher::AesEncryptorBase64(c.plain, kKey), c.base64);
    EXPECT_EQ(RdmCipher::AesDecryptorBase64(c.base64, kKey), c.plain);
  }
  // Line breaks around Base64 text carry nothing.
  EXPECT_EQ(RdmCipher::AesDecryptorBase64("S8yCNzyNfmDllT97HCSV\r\nxQJiqgYmwl6ICOkzUkdCpRc=\n", kKey),
            R"({"isSuccess":false})");
}

TEST(RdmCipher, OnlySixteenSingleByteCharactersMakeAKey) {
  EXPECT_TRUE(RdmCipher::isValidKey(kKey));
  EXPECT_TRUE(RdmCipher::isValidKey("Dev0Key1Local234"));
  // The last text has 16 characters but ends in a line break, so length alone does not make a key.
  for (const char* bad : {"", "0123456789ABCDE", "0123456789ABCDEF0",
                          "0123456789ABCD\xc3\xa9" /* 16 bytes, 15 characters */, "0123456789ABCDE\n"})
    EXPECT_FALSE(RdmCipher::isValidKey(bad)) << bad;
  EXPECT_FALSE(RdmCipher::AesEncryptorBase64("x", "short"));
}

TEST(RdmCipher, WhatDoesNotDecipherGivesNothingAndTheLogNeverHoldsTheKey) {
  test_support::LogCapture log;
  const std::string good = *RdmCipher::AesEncryptorBase64(R"({"a":1})", kKey);
  // In turn: no Base64 at all, Base64 of 3 bytes and so no whole block, a 16-byte cipher text cut
  // to 15 bytes, and a sound text under another key.
  for (const std::string& bad : {std::string("%%not base64%%"), std::string("QUJD"), good.substr(0, good.size() - 4),
                                 *RdmCipher::AesEncryptorBase64(R"({"a":1})", "FEDCBA9876543210")})
    EXPECT_FALSE(RdmCipher::AesDecryptorBase64(bad, kKey)) << bad;
  EXPECT_TRUE(log.contains("aes decryptor error"));
  for (auto& line : log.lines) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

}  // namespace
