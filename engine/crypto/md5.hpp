#pragma once
#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// The 16-byte MD5 digest (RFC 1321). A checksum only: MD5 is broken for anything that must
// resist a forger, so nothing secret or trusted may rest on it.
Bytes md5(ByteView data);

}  // namespace eng::crypto
