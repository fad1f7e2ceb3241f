#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace game {

// The SNTP messages of a client (version 3, client mode).
struct SntpPacket {
  static constexpr std::size_t kSize = 48;
  static constexpr std::uint8_t kClientRequest = 0x1B;  // leap indicator 0, version 3, mode 3
  static constexpr int kServerMode = 4;
  // Seconds from 1900-01-01 (the SNTP epoch) to 1970-01-01.
  static constexpr std::int64_t kEpochOffsetSeconds = 2208988800;

  static std::array<std::uint8_t, kSize> request();

  struct Reply {
    std::int64_t unixMilliseconds = 0;  // the server's transmit time
    std::string problem;                // why the reply does not count; empty when it does
    bool ok() const { return problem.empty(); }
  };
  // A reply counts only when it is a whole message from a server in server mode that is
  // synchronised (stratum 1 to 15) and says when it sent it (a non-zero transmit time).
  static Reply read(std::span<const std::uint8_t> bytes);

  // The transmit time as Unix milliseconds: whole seconds since 1900 plus the fraction turned into
  // whole milliseconds (truncated). Seconds with the top bit clear belong to the era that begins
  // in 2036, when the 32-bit count wraps.
  static std::int64_t unixMillisecondsOf(std::uint32_t seconds, std::uint32_t fraction);
};

}  // namespace game
