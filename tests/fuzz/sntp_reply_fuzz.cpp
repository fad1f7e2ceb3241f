// fuzz-links: game
// SNTP replies come from any host that answers on the port: the reader must refuse anything but a
// whole synchronised server reply without reading outside it, and what it accepts must date the
// reply by its transmit time within the two eras the 32-bit seconds can name.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/services/ntp/sntp_packet.hpp"

using game::SntpPacket;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SntpPacket::Reply reply = SntpPacket::read(std::span<const std::uint8_t>(data, size));
  const bool whole = size == SntpPacket::kSize && (data[0] & 0x07) == SntpPacket::kServerMode && data[1] >= 1 &&
                     data[1] <= 15;
  if (!reply.ok()) {
    check(reply.unixMilliseconds == 0);
    return 0;
  }
  check(whole);
  // The eras run from 1968-01-20 (top bit set, era 0) to 2104-02-07 (top bit clear, era 1).
  constexpr std::int64_t kFirstMs = (std::int64_t{1} << 31) * 1000 - SntpPacket::kEpochOffsetSeconds * 1000;
  constexpr std::int64_t kEndMs = ((std::int64_t{1} << 31) * 3) * 1000 - SntpPacket::kEpochOffsetSeconds * 1000;
  check(reply.unixMilliseconds >= kFirstMs && reply.unixMilliseconds < kEndMs);
  return 0;
}
