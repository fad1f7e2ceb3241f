#pragma once
#include <cstdint>

#include "game/economy/records/daily_entity.hpp"

namespace game {

// The daily button's red point ("onlinereward"): an online-time reward waits to be claimed or
// today's sign-in waits. One rule for every place that raises it.
inline bool DailyRedPoint(const DailyEntityExcute& daily, std::int64_t now) {
  return daily.OnlineCanGainTimes() > 0 || daily.CanPopSign(now);
}

}  // namespace game
