#include "engine/crypto/base64.hpp"

#include <openssl/evp.h>

#include <climits>

namespace eng::crypto {
namespace {

// Value of a Base64 alphabet character, or -1.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string base64Encode(ByteView bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX / 4 * 3)) throw CryptoError("Base64 input too large");
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

Bytes base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) throw CryptoError("Base64 text length is not a multiple of 4");
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw CryptoError("Base64 input too large");
  if (text.empty()) return {};
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (sextet(text[i]) < 0) throw CryptoError("Base64 text holds a character outside the alphabet");
  // The bits of the last data character beyond the encoded bytes must be zero, or two different
  // texts would decode to the same bytes.
  const int last = sextet(text[text.size() - padding - 1]);
  if ((padding == 1 && (last & 0x03) != 0) || (padding == 2 && (last & 0x0f) != 0))
    throw CryptoError("Base64 text has non-zero padding bits");
  Bytes out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) throw CryptoError("Base64 text is damaged");
  // EVP_DecodeBlock decodes each '=' as a zero byte; they are not part of the data.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace eng::crypto
