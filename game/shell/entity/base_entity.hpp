#pragma once
#include <string>

#include "engine/serial/fields.hpp"

namespace game {

// The base of every saved game record. A record's own members come first in its list, then
// BaseEntity::serialFields(), so `UUID` is the last member of every record file.
struct BaseEntity {
  // A new GUID in its 36-character text form, set when the record is first created.
  std::string UUID;

  static constexpr auto serialFields() { return eng::serial::fields(eng::serial::field("UUID", &BaseEntity::UUID)); }
};

}  // namespace game
