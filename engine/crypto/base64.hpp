#pragma once
#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string base64Encode(ByteView bytes);

// Strict: accepts only the canonical encoding of some byte string. The length must be a multiple
// of 4, only alphabet characters may appear before at most two final '=', and the unused bits of
// the last character must be zero. Whitespace and line breaks are refused.
Bytes base64Decode(std::string_view text);

}  // namespace eng::crypto
