/*
 * Turns plain text into an enciphered Base64 body and back, using OpenSSL's EVP calls and the
 * codec from base64.hpp. The constructor lets only a valid key through, so both directions can
 * hand key_ to AES-128 without checking its length again. A failure while enciphering throws,
 * whereas a body that cannot be deciphered is ordinary bad input and gives an empty optional.
 */
#include "tools/redeem_server/body_cipher.hpp"

#include "tools/redeem_server/base64.hpp"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace redeem {

namespace {

constexpr std::size_t kKeyLength = 16;
constexpr int kBlock = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext() {
  // The unique_ptr frees the context on every way out, including the throws and early returns of
  // the callers.
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::bad_alloc();
  return ctx;
}

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

BodyCipher::BodyCipher(std::string key) : key_(std::move(key)) {
  if (!isValidKey(key_)) {
    throw std::invalid_argument("the body key must be exactly 16 ASCII letters and digits (got " +
                                std::to_string(key_.size()) + " bytes)");
  }
}

bool BodyCipher::isValidKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  for (char c : key) {
    // Explicit ASCII ranges keep the answer independent of the locale, unlike isalnum.
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

std::string BodyCipher::encipher(std::string_view plainText) const {
  CipherContext ctx = newContext();
  // PKCS7 adds 1 to 16 bytes: 5 bytes of text become 16, and 16 become 32. One spare block is
  // therefore enough.
  std::vector<unsigned char> out(plainText.size() + kBlock);
  int written = 0;
  int tail = 0;
  // The calls must run in this order, and the final one writes the last padded block right behind
  // what the update produced. ECB takes no initialisation vector, hence the null.
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, bytesOf(key_), nullptr) != 1 ||
      EVP_EncryptUpdate(ctx.get(), out.data(), &written, bytesOf(plainText), static_cast<int>(plainText.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    throw std::runtime_error("AES-128-ECB encryption failed");
  }
  return encodeBase64(std::string_view(reinterpret_cast<const char*>(out.data()),
                                       static_cast<std::size_t>(written + tail)));
}

std::optional<std::string> BodyCipher::decipher(std::string_view base64Text) const {
  const std::optional<std::string> cipherText = decodeBase64(base64Text);
  // Padding is always added, so even an empty text enciphers to one block; zero bytes or a partial
  // block cannot be a body.
  if (!cipherText || cipherText->empty() || cipherText->size() % kBlock != 0) return std::nullopt;
  CipherContext ctx = newContext();
  std::vector<unsigned char> out(cipherText->size() + kBlock);
  int written = 0;
  int tail = 0;
  // The final call checks and strips the padding, which is where a body made with another key
  // usually fails.
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, bytesOf(key_), nullptr) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &written, bytesOf(*cipherText), static_cast<int>(cipherText->size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written + tail));
}

}  // namespace redeem
