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

  // Every record this game writes has its GUID; a text without one ("{\"other\":1}") is not one of
  // its records and is refused as damaged rather than taken as a record of defaults.
  std::string readRefusal() const { return UUID.empty() ? "the record has no UUID" : std::string(); }
};

}  // namespace game
