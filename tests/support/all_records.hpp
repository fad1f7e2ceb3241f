#pragma once
#include "game/app/saved_records.hpp"
#include "game/shell/entity/entity_records.hpp"

namespace test {

// Every saved record the application registers, in its order, for tests that make their own
// entity manager.
inline game::EntityRecords allSavedRecords() {
  game::EntityRecords records;
  game::registerSavedRecords(records);
  return records;
}

}  // namespace test
