/*
 * Reads the time from the run's shared clock record without sending a request.
 */
#include "game/shell/time/server_now.hpp"

#include "game/shell/time/time_util.hpp"

namespace game {

std::int64_t ServerNowOrDevice() {
  auto clock = TimeUtil::ServerTimeData();
  return clock ? clock->TimeStamp() : TimeUtil::GetUtcTimeStamp();
}

}  // namespace game
