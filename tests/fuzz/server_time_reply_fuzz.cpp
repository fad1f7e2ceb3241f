// fuzz-links: game
// The time endpoint's answer is read as the server clock: whatever its body, the reader must not
// crash and may only give a stamp within the plausible years.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/shell/time/time_util.hpp"

using game::TimeUtil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (const auto seconds = TimeUtil::readAnswer(body)) {
    if (*seconds < TimeUtil::kEarliestPlausibleMs / 1000 || *seconds > TimeUtil::kLatestPlausibleMs / 1000) std::abort();
  }
  return 0;
}
