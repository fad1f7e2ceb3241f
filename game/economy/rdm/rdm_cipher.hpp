#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The redeem bodies: UTF-8 text enciphered with AES-128 in ECB mode with PKCS7 padding under the
// body key's 16 bytes, carried as standard Base64 text.
class RdmCipher {
 public:
  // Exactly 16 single-byte (printable ASCII) characters: the only keys that give 128 key bits.
  static bool isValidKey(std::string_view key);

  // None on any failure (a key that cannot encipher).
  static std::optional<std::string> AesEncryptorBase64(std::string_view plainText, std::string_view key);
  // None for text that is not Base64 of whole cipher blocks with valid padding under this key.
  // What was wrong is logged as "aes decryptor error" (never with the key or the text).
  static std::optional<std::string> AesDecryptorBase64(std::string_view base64Text, std::string_view key);
};

}  // namespace game
