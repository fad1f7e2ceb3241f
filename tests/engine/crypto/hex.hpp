/*
 * Converts between bytes and hex for the crypto tests, and makes the run 0, 1, 2 and so on as test
 * data.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/crypto/bytes.hpp"

namespace crypto_test {

inline eng::crypto::Bytes fromHex(std::string_view hex) {
  // Setting bit 0x20 folds A-F onto a-f, so 'B' and 'b' both give 11.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  eng::crypto::Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

inline std::string toHex(eng::crypto::ByteView bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

inline eng::crypto::Bytes counting(std::size_t n) {
  eng::crypto::Bytes out(n);
  // The cast wraps the run to 0 after 255.
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i);
  return out;
}

}  // namespace crypto_test
