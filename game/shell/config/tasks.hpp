#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/fields.hpp"

namespace game {

// The base of the rows read from JSON configuration files.
struct BaseJsonConfig {
  friend bool operator==(const BaseJsonConfig&, const BaseJsonConfig&) = default;
};

// One row of the task list. `TaskInfo` holds {0} for `Number` and {1} for `ChildType`; `Type` is
// the task kind of the task service.
struct Tasks : BaseJsonConfig {
  static constexpr const char* kName = "Tasks";

  std::int32_t id = 0;
  std::string TaskInfo;
  std::int32_t Type = 0;
  std::int32_t ChildType = 0;
  std::int32_t Number = 0;

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("id", &Tasks::id), field("TaskInfo", &Tasks::TaskInfo), field("Type", &Tasks::Type),
                               field("ChildType", &Tasks::ChildType), field("Number", &Tasks::Number));
  }

  friend bool operator==(const Tasks&, const Tasks&) = default;
};

// Reads the task file: a JSON array of row objects, in file order. Members missing from a row
// keep their defaults and unknown ones are ignored; anything else throws ConfigError.
std::vector<Tasks> ParseTaskRows(std::string_view text);

}  // namespace game
