#pragma once
#include "engine/crypto/bytes.hpp"

namespace eng::crypto {

// Fills the span from the operating system's cryptographic random source; fails loudly rather
// than returning weak bytes.
void fillRandomBytes(std::span<std::uint8_t> out);
Bytes randomBytes(std::size_t count);

}  // namespace eng::crypto
