/*
 * Encrypts or decrypts a whole buffer in one call through OpenSSL's EVP interface, with both
 * directions sharing one routine that throws CryptoError on failure.
 */
#include "engine/crypto/aes128_ecb.hpp"

#include <openssl/evp.h>

#include <memory>

namespace eng::crypto {
namespace {

constexpr std::size_t kKeySize = 16;
constexpr std::size_t kBlockSize = 16;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

Bytes run(ByteView key, ByteView input, bool encrypt) {
  if (key.size() != kKeySize) throw CryptoError("AES-128 needs a 16-byte key");
  if (!encrypt && (input.empty() || input.size() % kBlockSize != 0))
    throw CryptoError("AES-128 ciphertext must be a non-empty whole number of 16-byte blocks");
  // EVP lengths are ints; the spare block keeps the padded output length within range too.
  if (input.size() > static_cast<std::size_t>(INT32_MAX) - kBlockSize) throw CryptoError("AES-128 input too large");
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("cannot create a cipher context");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1)
    throw CryptoError("cannot initialise AES-128-ECB");
  // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32.
  Bytes out(input.size() + kBlockSize);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    throw CryptoError("AES-128-ECB failed");
  int tail = 0;
  // Encryption writes its padded last block here; decryption checks and strips the padding, so
  // output is complete only after this step. A wrong key usually shows up here as bad padding.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
    throw CryptoError(encrypt ? "AES-128-ECB failed" : "AES-128-ECB ciphertext has bad padding");
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

Bytes aes128EcbEncrypt(ByteView key, ByteView plaintext) { return run(key, plaintext, true); }
Bytes aes128EcbDecrypt(ByteView key, ByteView ciphertext) { return run(key, ciphertext, false); }

}  // namespace eng::crypto
