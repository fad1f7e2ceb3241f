#pragma once
#include <cstdint>

namespace game {

// The lottery's time scale: local seconds, that is Unix seconds moved by the device time zone's
// offset as it stood at the epoch (stored draw times rely on exactly this scale). "Now" is read
// from the server clock only; the device clock never decides a draw.
struct LottoClock {
  static constexpr std::int64_t kFirstSlot = 21600;  // 06:00; then 14:00 and 22:00
  static constexpr std::int64_t kInterval = 28800;

  // True once the server has answered; until then no draw is taken. Reading it while false asks
  // the server again (when no request is running).
  static bool ServerTimeKnown();
  // Local seconds of the server clock's current time.
  static std::int64_t Now();
  // Local seconds of a Unix time: the one conversion the lottery uses.
  static std::int64_t ToLocal(std::int64_t unixSeconds);
  // The latest draw slot not later than the local-seconds time `local` (the previous day's 22:00
  // before 06:00).
  static std::int64_t SlotAt(std::int64_t local);
  // The current slot on the server clock.
  static std::int64_t CurrentSlot() { return SlotAt(Now()); }
};

}  // namespace game
