/*
 * Derives a key of the requested length from a password and salt through OpenSSL, after checking
 * that the sizes fit its int parameters.
 */
#include "engine/crypto/pbkdf2.hpp"

#include <openssl/evp.h>

#include <climits>

namespace eng::crypto {

Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t keyLength) {
  if (iterations <= 0) throw CryptoError("PBKDF2 needs a positive iteration count");
  if (keyLength == 0 || keyLength > INT_MAX) throw CryptoError("PBKDF2 key length out of range");
  if (password.size() > INT_MAX || salt.size() > INT_MAX) throw CryptoError("PBKDF2 input too large");
  Bytes key(keyLength);
  // OpenSSL reads a null password pointer as "use strlen", so an empty password needs a real pointer.
  static const char kEmpty = 0;
  const char* pass = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
  static const unsigned char kNoSalt = 0;
  // An empty span may hold a null pointer, so an empty salt also gets a real address; its length
  // is still passed as 0.
  const unsigned char* saltData = salt.empty() ? &kNoSalt : salt.data();
  if (PKCS5_PBKDF2_HMAC_SHA1(pass, static_cast<int>(password.size()), saltData, static_cast<int>(salt.size()), iterations,
                             static_cast<int>(keyLength), key.data()) != 1)
    throw CryptoError("PBKDF2-HMAC-SHA1 failed");
  return key;
}

}  // namespace eng::crypto
