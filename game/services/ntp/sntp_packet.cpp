/*
 * Builds the 48-byte client request and turns a server's reply into Unix milliseconds. read
 * refuses a reply at the first check it fails and gives the reason in `problem`.
 */
#include "game/services/ntp/sntp_packet.hpp"

#include <fmt/format.h>

namespace game {
namespace {

std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

}  // namespace

std::array<std::uint8_t, SntpPacket::kSize> SntpPacket::request() {
  std::array<std::uint8_t, kSize> r{};
  r[0] = kClientRequest;
  return r;
}

std::int64_t SntpPacket::unixMillisecondsOf(std::uint32_t seconds, std::uint32_t fraction) {
  std::int64_t since1900 = seconds;
  // Seconds of 100 become 4294967396 since 1900, which is Unix time 2085978596; 2208988800 has its
  // top bit set and gives 0.
  if ((seconds & 0x80000000u) == 0) since1900 += std::int64_t{1} << 32;
  // The fraction counts 2^-32 seconds, so 0x80000000 gives 500 ms. The product needs 64 bits.
  const std::int64_t ms = static_cast<std::int64_t>((std::uint64_t{fraction} * 1000u) >> 32);
  return (since1900 - kEpochOffsetSeconds) * 1000 + ms;
}

SntpPacket::Reply SntpPacket::read(std::span<const std::uint8_t> bytes) {
  Reply r;
  // Longer messages are refused as well as shorter ones, and the fixed offsets read below, up to
  // byte 47, rely on this check.
  if (bytes.size() != kSize) {
    r.problem = fmt::format("{} bytes, not {}", bytes.size(), kSize);
    return r;
  }
  const int mode = bytes[0] & 0x07;
  if (mode != kServerMode) {
    r.problem = fmt::format("mode {}, not server mode", mode);
    return r;
  }
  const int stratum = bytes[1];
  if (stratum < 1 || stratum > 15) {
    r.problem = fmt::format("stratum {}: the server is not synchronised", stratum);
    return r;
  }
  const std::uint32_t seconds = bigEndian32(bytes, 40);
  const std::uint32_t fraction = bigEndian32(bytes, 44);
  if (seconds == 0 && fraction == 0) {
    r.problem = "no transmit time";
    return r;
  }
  r.unixMilliseconds = unixMillisecondsOf(seconds, fraction);
  return r;
}

}  // namespace game
