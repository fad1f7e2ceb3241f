#include "game/economy/records/spin_entity.hpp"

#include <limits>

#include "game/shell/time/time_util.hpp"

namespace game {

bool SpinEntityExecute::IsNeedAd(std::int64_t timestamp) const {
  return Entity.LastTimeStampDays == TimeUtil::TimeStampToDays(timestamp);
}

void SpinEntityExecute::UpdateFreeTimeStamp(std::int64_t timestamp) {
  Entity.LastTimeStampDays = TimeUtil::TimeStampToDays(timestamp);
  UpdateEntity();
}

void SpinEntityExecute::SpinOnce() {
  if (Entity.SpinTimes < std::numeric_limits<std::int32_t>::max()) ++Entity.SpinTimes;
  UpdateEntity();
}

void SpinEntityExecute::SureGainOtherReward(std::int32_t times) {
  Entity.GainOtherReward.push_back(times);
  UpdateEntity();
}

void SpinEntityExecute::ClearTimes() {
  Entity.GainOtherReward.clear();
  Entity.SpinTimes = 0;
  UpdateEntity();
}

}  // namespace game
