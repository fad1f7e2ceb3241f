#pragma once
#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// PBKDF2 with HMAC-SHA1 (RFC 2898). Fails on a non-positive iteration count or an empty output.
Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t keyLength);

}  // namespace eng::crypto
