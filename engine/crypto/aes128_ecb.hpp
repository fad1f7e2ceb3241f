#pragma once
#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// AES-128 in ECB mode with PKCS7 padding. The key must be exactly 16 bytes.
Bytes aes128EcbEncrypt(ByteView key, ByteView plaintext);
// Fails on a key that is not 16 bytes, a ciphertext that is empty or not a whole number of
// blocks, and on bad padding.
Bytes aes128EcbDecrypt(ByteView key, ByteView ciphertext);

}  // namespace eng::crypto
