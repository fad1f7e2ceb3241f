#include "game/shell/time/time_util.hpp"

namespace game {
namespace {
int gRequests = 0;
}

void TimeUtil::LodingServerTime() { ++gRequests; }
int TimeUtil::requestCount() { return gRequests; }

}  // namespace game
