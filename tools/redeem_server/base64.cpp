/*
 * Converts between raw bytes and Base64 text with OpenSSL's block functions. Decoding adds its own
 * checks of length, alphabet and padding first, because EVP_DecodeBlock is more lenient, for
 * example skipping white space at the start.
 */
#include "tools/redeem_server/base64.hpp"

#include <openssl/evp.h>

#include <vector>

namespace redeem {

namespace {

bool isAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string encodeBase64(std::string_view bytes) {
  // Every started group of 3 bytes becomes 4 characters: 4 bytes give 4 * (6 / 3) = 8.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (bytes.empty()) return out;
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // Only the one or two trailing "=" are left out of this check, so one further forward is
  // refused.
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (!isAlphabet(text[i])) return std::nullopt;
  }
  if (text.empty()) return std::string{};
  std::vector<unsigned char> out(text.size() / 4 * 3);
  // For "QQ==" this reports 3 bytes; taking off the 2 padding characters leaves the single byte
  // "A".
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts each "=" as a zero byte of output.
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written) - padding);
}

}  // namespace redeem
