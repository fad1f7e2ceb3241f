/*
 * Extrapolates a stored Unix time with the engine's real-time clock, so later changes to the
 * device's date do not move it. SetInfo stores stamp and clock reading together, because TimeStamp
 * needs both from the same moment.
 */
#include "game/shell/time/server_time_data.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {
namespace {

double realNow() {
  auto* e = eng::Engine::current();
  return e ? e->now(eng::TimeBase::Real) : 0.0;
}

}  // namespace

ServerTimeData::ServerTimeData()
    : UnitxStartTimeStamp(TimeUtil::GetUtcTimeStamp(true)), storedAtRealSeconds_(realNow()) {}

std::int64_t ServerTimeData::TimeStamp() const {
  const double since = realNow() - storedAtRealSeconds_;
  // Whole seconds only: 2.9 seconds after a stamp of 1000 gives 1002. A clock reading behind the
  // stored one adds nothing.
  return UnitxStartTimeStamp + (since > 0 ? static_cast<std::int64_t>(std::floor(since)) : 0);
}

bool ServerTimeData::Suc() {
  if (suc_) return true;
  TimeUtil::LodingServerTime();
  // Still false while the answer is pending, so the caller has to poll again.
  return suc_;
}

void ServerTimeData::SetInfo(bool suc, std::int64_t stamp) {
  suc_ = suc;
  UnitxStartTimeStamp = stamp;
  storedAtRealSeconds_ = realNow();
}

}  // namespace game
