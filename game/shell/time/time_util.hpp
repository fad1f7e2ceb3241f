#pragma once
#include <cstdint>

namespace game {

// Static time helpers and the server clock's request.
class TimeUtil {
 public:
  // Fires the server-time request; returns at once while one runs or after success.
  static void LodingServerTime();
  static int requestCount();
};

}  // namespace game
