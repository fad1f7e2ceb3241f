/*
 * Turns body text into Base64 of its cipher text and back, leaving the cryptography to the engine.
 * Both directions check the key first and turn a standard exception into a log line and an empty
 * result, so callers test the result instead of catching.
 */
#include "game/economy/rdm/rdm_cipher.hpp"

#include "engine/core/log.hpp"
#include "engine/crypto/aes128_ecb.hpp"
#include "engine/crypto/base64.hpp"

namespace game {

bool RdmCipher::isValidKey(std::string_view key) {
  if (key.size() != 16) return false;
  // Bytes of multi-byte UTF-8 characters fail on either kind of char: signed ones are negative,
  // unsigned ones lie above 0x7E.
  for (char c : key)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::optional<std::string> RdmCipher::AesEncryptorBase64(std::string_view plainText, std::string_view key) {
  if (!isValidKey(key)) {
    eng::Log::error("rdm:aes encryptor error: the body key is not 16 single-byte characters");
    return std::nullopt;
  }
  try {
    // Padding adds 1 to 16 bytes, so a 16-byte text becomes 32 bytes of cipher and 44 Base64
    // characters.
    return eng::crypto::base64Encode(eng::crypto::aes128EcbEncrypt(eng::crypto::asBytes(key), eng::crypto::asBytes(plainText)));
  } catch (const std::exception& e) {
    eng::Log::error("rdm:aes encryptor error {}", e.what());
    return std::nullopt;
  }
}

std::optional<std::string> RdmCipher::AesDecryptorBase64(std::string_view base64Text, std::string_view key) {
  if (!isValidKey(key)) {
    eng::Log::error("aes decryptor error: the body key is not 16 single-byte characters");
    return std::nullopt;
  }
  try {
    // Line breaks and spaces around or inside Base64 text carry nothing; peers add them.
    std::string compact;
    compact.reserve(base64Text.size());
    for (char c : base64Text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact += c;
    auto cipher = eng::crypto::base64Decode(compact);
    return eng::crypto::toText(eng::crypto::aes128EcbDecrypt(eng::crypto::asBytes(key), cipher));
  } catch (const std::exception& e) {
    eng::Log::warning("aes decryptor error {}", e.what());
    return std::nullopt;
  }
}

}  // namespace game
