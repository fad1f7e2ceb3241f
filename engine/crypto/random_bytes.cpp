/*
 * Fills buffers with OpenSSL's random generator and throws if it reports failure.
 */
#include "engine/crypto/random_bytes.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace eng::crypto {

void fillRandomBytes(std::span<std::uint8_t> out) {
  while (!out.empty()) {
    // RAND_bytes takes an int length, so larger spans are filled in successive chunks.
    const std::size_t n = std::min<std::size_t>(out.size(), INT_MAX);
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) throw CryptoError("the cryptographic random source failed");
    out = out.subspan(n);
  }
}

Bytes randomBytes(std::size_t count) {
  Bytes out(count);
  fillRandomBytes(out);
  return out;
}

}  // namespace eng::crypto
