#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace redeem {

// The redeem bodies on the wire: the UTF-8 text enciphered with AES-128 in ECB mode with PKCS7
// padding, then written as Base64 text. The 16 key characters are the 16 key bytes.
class BodyCipher {
public:
  // Throws std::invalid_argument for a key that is not 16 ASCII letters and digits. The message
  // never repeats the key: it is a secret and error texts end up in logs.
  explicit BodyCipher(std::string key);

  static bool isValidKey(std::string_view key);

  std::string encipher(std::string_view plainText) const;
  // Nothing for text that is not Base64, not whole blocks, or badly padded under this key.
  std::optional<std::string> decipher(std::string_view base64Text) const;

private:
  std::string key_;
};

}  // namespace redeem
