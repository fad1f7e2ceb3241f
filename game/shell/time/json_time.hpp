#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/serial/fields.hpp"

namespace game {

// The time endpoint's answer: {"timestamp": Unix milliseconds}. Other members are ignored; a
// missing "timestamp" reads as 0, which no plausible clock accepts.
struct JsonTime {
  std::int64_t timestamp = 0;

  static constexpr auto serialFields() {
    return eng::serial::fields(eng::serial::field("timestamp", &JsonTime::timestamp));
  }

  // None when the body is not a JSON object whose "timestamp", if there, is a whole number of
  // 64 bits.
  static std::optional<JsonTime> Read(std::string_view body);
};

}  // namespace game
