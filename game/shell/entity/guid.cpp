/*
 * Draws two 64-bit words from a random source, spreads them over 16 bytes, stamps the fixed
 * version and variant bits and prints the result as hex. The overload without arguments only
 * chooses the source and hands it to the other.
 */
#include "game/shell/entity/guid.hpp"

#include <array>
#include <cstdint>
#include <random>

#include "engine/core/engine.hpp"

namespace game {

std::string NewGuid(eng::Random& random) {
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 8) {
    const std::uint64_t word = random.next();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  // The masks keep the remaining random bits: 0xFF becomes 0x4F here, and 0xBF in byte 8.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

std::string NewGuid() {
  if (auto* engine = eng::Engine::current()) return NewGuid(engine->random());
  std::random_device device;
  eng::Random random((static_cast<std::uint64_t>(device()) << 32) | device());
  return NewGuid(random);
}

}  // namespace game
