#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// The bytes of a generated table, read from the start. Integers use the compact encoding, whose
// first byte tells the length:
//   0x00-0x7F 1 byte   the byte itself
//   0x80-0xBF 2 bytes  low 6 bits of the first byte, then 1 byte
//   0xC0-0xDF 3 bytes  low 5 bits, then 2 bytes
//   0xE0-0xEF 4 bytes  low 4 bits, then 3 bytes
//   0xF0-0xFF 5 bytes  the next 4 bytes (the first byte's low bits do not count)
// The following bytes are big-endian.
class ByteBuf {
 public:
  ByteBuf() = default;
  explicit ByteBuf(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // Throws ConfigError when the buffer ends inside the integer; the position is then unchanged.
  std::uint32_t ReadCompactUint();
  // The compact integer as the tables store it: values from 2^31 on become negative.
  std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadCompactUint()); }

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace game
