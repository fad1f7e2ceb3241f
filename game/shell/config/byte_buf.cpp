/*
 * Decodes one compact integer: the first byte sets the length and, in the 2- to 4-byte forms,
 * supplies the top bits. The bounds checks come before the bytes they cover are read.
 */
#include "game/shell/config/byte_buf.hpp"

#include <string>

#include "game/shell/config/config_error.hpp"

namespace game {

std::uint32_t ByteBuf::ReadCompactUint() {
  if (Remaining() == 0) throw ConfigError("the table ends before an integer at byte " + std::to_string(pos_));
  const std::uint32_t b0 = bytes_[pos_];
  std::size_t length;
  std::uint32_t value;
  if (b0 < 0x80) {
    length = 1;
    value = 0;
  } else if (b0 < 0xC0) {
    length = 2;
    value = b0 & 0x3Fu;
  } else if (b0 < 0xE0) {
    length = 3;
    value = b0 & 0x1Fu;
  } else if (b0 < 0xF0) {
    length = 4;
    value = b0 & 0x0Fu;
  } else {
    length = 5;
    value = 0;
  }
  if (length == 1) {
    ++pos_;
    return b0;
  }
  if (Remaining() < length)
    throw ConfigError("the table ends inside an integer of " + std::to_string(length) + " bytes at byte " +
                      std::to_string(pos_));
  // Each step shifts in one byte: 0x81 0x02 starts with 1 and gives 0x102, which is 258.
  for (std::size_t i = 1; i < length; ++i) value = (value << 8) | bytes_[pos_ + i];
  pos_ += length;
  return value;
}

}  // namespace game
