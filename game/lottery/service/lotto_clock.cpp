#include "game/lottery/service/lotto_clock.hpp"

#include "game/services/time/date_time.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

bool LottoClock::ServerTimeKnown() { return TimeUtil::ServerTimeData()->Suc(); }

std::int64_t LottoClock::ToLocal(std::int64_t unixSeconds) { return TimeUtil::TimeStampToLocalTimeStamp(unixSeconds); }

std::int64_t LottoClock::Now() { return ToLocal(TimeUtil::ServerTimeData()->TimeStamp()); }

std::int64_t LottoClock::SlotAt(std::int64_t local) {
  // Local seconds already carry the offset, so midnight is a plain multiple of a day; this equals
  // TimeStampToLocalZeroTimeStamp of the Unix time.
  const std::int64_t midnight = floorDiv(local, TimeUtil::SEC_DAY) * TimeUtil::SEC_DAY;
  for (int k = 2; k >= 0; --k) {
    const std::int64_t slot = midnight + kFirstSlot + k * kInterval;
    if (slot <= local) return slot;
  }
  return midnight - 7200;
}

}  // namespace game
