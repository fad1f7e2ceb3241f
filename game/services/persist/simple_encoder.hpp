#pragma once
#include <cstdint>
#include <functional>
#include <span>

#include "game/services/persist/encoder.hpp"

namespace game {

// The save-file encoder. Encode draws a 32-byte salt and a 32-byte initialisation vector, derives a
// 32-byte key from the UTF-8 password and the salt (PBKDF2-HMAC-SHA1, 1000 rounds), enciphers the
// text's UTF-8 bytes with Rijndael (256-bit block, CBC, PKCS7) and returns the Base64 text of salt,
// vector and ciphertext joined. Decode reverses it and refuses anything that is not exactly that.
// An empty password is refused: there is no built-in one.
class SimpleEncoder final : public IEncoder {
 public:
  static constexpr int Keysize = 256;  // bits, of the key and of the cipher block
  static constexpr int DerivationIterations = 1000;

  // Fills the span with random bytes; the default is the system's cryptographic source.
  using RandomSource = std::function<void(std::span<std::uint8_t>)>;

  SimpleEncoder();
  // Tests give a fixed source to pin the output.
  explicit SimpleEncoder(RandomSource random);

  std::string Encode(std::string_view text, std::string_view password) override;
  std::string Decode(std::string_view text, std::string_view password) override;

 private:
  RandomSource random_;
};

}  // namespace game
