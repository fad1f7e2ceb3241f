/*
 * Seals a text under a password and opens it again. Both directions reject an empty password
 * before doing any work, then derive the key from the password and a salt. The salt and the vector
 * travel in front of the ciphertext, so Decode needs just the text and the password. A CryptoError
 * from the library leaves either method as an EncoderError.
 */
#include "game/services/persist/simple_encoder.hpp"

#include <vector>

#include "engine/crypto/base64.hpp"
#include "engine/crypto/pbkdf2.hpp"
#include "engine/crypto/random_bytes.hpp"
#include "engine/crypto/rijndael256.hpp"

namespace game {
namespace {

namespace crypto = eng::crypto;

constexpr std::size_t kBytes = SimpleEncoder::Keysize / 8;  // salt, vector, key and block: 32 each

crypto::Bytes deriveKey(std::string_view password, crypto::ByteView salt) {
  return crypto::pbkdf2HmacSha1(crypto::asBytes(password), salt, SimpleEncoder::DerivationIterations, kBytes);
}

void requirePassword(std::string_view password) {
  if (password.empty()) throw EncoderError("no encoder password is set");
}

}  // namespace

SimpleEncoder::SimpleEncoder() : random_([](std::span<std::uint8_t> out) { crypto::fillRandomBytes(out); }) {}

SimpleEncoder::SimpleEncoder(RandomSource random) : random_(std::move(random)) {}

std::string SimpleEncoder::Encode(std::string_view text, std::string_view password) {
  requirePassword(password);
  try {
    crypto::Bytes out(2 * kBytes);
    random_(std::span(out).first(kBytes));
    // The vector is drawn second, after the salt; a fixed random source that pins the output
    // depends on this order.
    random_(std::span(out).subspan(kBytes, kBytes));
    const crypto::ByteView salt = std::span(out).first(kBytes);
    const crypto::ByteView iv = std::span(out).subspan(kBytes, kBytes);
    const crypto::Bytes cipher = crypto::rijndael256CbcEncrypt(deriveKey(password, salt), iv, crypto::asBytes(text));
    // The salt and vector are views into this buffer, and growing it may move the bytes, so
    // neither may be used from here on. Padding adds at least one byte: an empty text gives 96
    // bytes in all, a 32-byte text 128.
    out.insert(out.end(), cipher.begin(), cipher.end());
    return crypto::base64Encode(out);
  } catch (const crypto::CryptoError& e) {
    throw EncoderError(std::string("cannot encode: ") + e.what());
  }
}

std::string SimpleEncoder::Decode(std::string_view text, std::string_view password) {
  requirePassword(password);
  try {
    const crypto::Bytes all = crypto::base64Decode(text);
    // Salt, vector and at least one cipher block.
    if (all.size() < 3 * kBytes || all.size() % kBytes != 0) throw EncoderError("encoded text has the wrong length");
    const crypto::ByteView view(all);
    const crypto::Bytes plain =
        crypto::rijndael256CbcDecrypt(deriveKey(password, view.first(kBytes)), view.subspan(kBytes, kBytes), view.subspan(2 * kBytes));
    return crypto::toText(plain);
  } catch (const crypto::CryptoError& e) {
    // Bad padding is what a wrong password almost always gives.
    throw EncoderError(std::string("cannot decode (damaged text or wrong password): ") + e.what());
  }
}

}  // namespace game
