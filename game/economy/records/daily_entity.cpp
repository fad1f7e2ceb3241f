/*
 * Changes the daily record of sign-ins and online time, saving after each change made here.
 * Sign-in compares local day numbers, not elapsed seconds, so two moments either side of midnight
 * count as different days. Online seconds build up, earned rewards wait in OnlineCanGainTimes
 * until claimed, and PassOneDay clears both. Deciding when a day has passed or a reward is earned
 * is left to the caller.
 */
#include "game/economy/records/daily_entity.hpp"

#include <cmath>
#include <limits>

#include "game/shell/time/time_util.hpp"

namespace game {
namespace {
std::int64_t dayOf(std::int64_t t) { return TimeUtil::TimeStampToDays(t); }

template <class T>
T saturatingAdd(T v, T d) {
  // The bound is moved to the other side of the comparison because v + d itself could overflow,
  // which is undefined for signed integers.
  if (d > 0 && v > std::numeric_limits<T>::max() - d) return std::numeric_limits<T>::max();
  if (d < 0 && v < std::numeric_limits<T>::min() - d) return std::numeric_limits<T>::min();
  return v + d;
}
}  // namespace

bool DailyEntityExcute::CanPopSign(std::int64_t now) const { return dayOf(Entity.LastSignTimeStamp) < dayOf(now); }

ESignStaus DailyEntityExcute::GetSignStatus(std::int64_t now, std::int32_t dayNo) const {
  // With SignCount 3, days 1 to 3 are signed, day 4 is ESignToday if no sign-in happened today,
  // and day 5 is ESignCannt.
  if (Entity.SignCount >= dayNo) return ESignStaus::ESignSuc;
  // Widened to 64 bits so that adding 1 to the largest SignCount cannot overflow.
  if (static_cast<std::int64_t>(dayNo) == static_cast<std::int64_t>(Entity.SignCount) + 1 && CanPopSign(now))
    return ESignStaus::ESignToday;
  return ESignStaus::ESignCannt;
}

// Counts without asking CanPopSign, so the caller must check first; a second call on the same day
// adds another day.
void DailyEntityExcute::SureSignIn(std::int64_t timestamp) {
  Entity.SignCount = saturatingAdd<std::int32_t>(Entity.SignCount, 1);
  Entity.LastSignTimeStamp = timestamp;
  UpdateEntity();
}

void DailyEntityExcute::OnlineRewardGainOnce() {
  if (Entity.OnlineCanGainTimes <= 0) return;
  --Entity.OnlineCanGainTimes;
  Entity.TodayGainOnlineTimes = saturatingAdd<std::int32_t>(Entity.TodayGainOnlineTimes, 1);
  UpdateEntity();
}

void DailyEntityExcute::AddTodayOnlineSec(float seconds) {
  // The whole part, and nothing from a value that is no number of seconds.
  const double whole = std::isfinite(seconds) ? std::trunc(static_cast<double>(seconds)) : 0.0;
  const double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  // Clamped before the cast, since converting a double outside the integer's range is undefined.
  // 59.9 adds 59, and 0.4 adds nothing because fractions are not carried over to the next call.
  const auto add = static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, whole)));
  Entity.TodayOnlineSec = saturatingAdd<std::int64_t>(Entity.TodayOnlineSec, add);
  UpdateEntity();
}

void DailyEntityExcute::ClearOnlineSec() {
  Entity.TodayOnlineSec = 0;
  UpdateEntity();
}

void DailyEntityExcute::SetOfflineTimeStamp(std::int64_t timestamp) {
  Entity.OfflineTimeStamp = timestamp;
  UpdateEntity();
}

void DailyEntityExcute::PassOneDay() {
  // Only a full cycle restarts: a count of 7 becomes 0, while 6 stays, even if days were missed in
  // between.
  if (Entity.SignCount > kSignDays - 1) Entity.SignCount = 0;
  // Rewards earned but not claimed by the day change are dropped here.
  Entity.OnlineCanGainTimes = 0;
  Entity.TodayOnlineSec = 0;
  Entity.TodayGainOnlineTimes = 0;
  UpdateEntity();
}

void DailyEntityExcute::AddOnlineCanGainTimes() {
  Entity.OnlineCanGainTimes = saturatingAdd<std::int32_t>(Entity.OnlineCanGainTimes, 1);
  UpdateEntity();
}

void DailyEntityExcute::SetLastAutoShownTimestamp(std::int64_t timestamp) {
  Entity.LastAutoShownTimestamp = timestamp;
  UpdateEntity();
}

}  // namespace game
