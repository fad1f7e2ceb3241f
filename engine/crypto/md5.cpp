/*
 * Computes an MD5 digest through OpenSSL's EVP interface, turning any failed step into a
 * CryptoError.
 */
#include "engine/crypto/md5.hpp"

#include <openssl/evp.h>

#include <memory>

namespace eng::crypto {

Bytes md5(ByteView data) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) throw CryptoError("MD5: no digest context");
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  // An empty view may carry a null pointer, so the update is skipped; finalising still yields the
  // digest of no data.
  if (EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      (!data.empty() && EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1) ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1)
    throw CryptoError("MD5 failed");
  digest.resize(length);
  return digest;
}

}  // namespace eng::crypto
