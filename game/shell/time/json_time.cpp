/*
 * Reads the body into a default record and drops it whole when reading fails.
 */
#include "game/shell/time/json_time.hpp"

#include "engine/serial/record_reader.hpp"

namespace game {

std::optional<JsonTime> JsonTime::Read(std::string_view body) {
  JsonTime t;
  if (!eng::serial::readJson(body, t)) return std::nullopt;
  return t;
}

}  // namespace game
