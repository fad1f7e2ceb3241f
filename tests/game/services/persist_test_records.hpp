/*
 * Each record describes itself through a static constexpr serialFields() that pairs a name with a
 * member pointer, and a derived record passes the base's list as its last argument instead of
 * naming UUID again. A member that is left out of the list is unknown to code that goes by it, so
 * a new member needs an entry there too.
 */
#pragma once
// Records shaped like the game's, for the persistence tests. The game-progress record follows the
// saved-record pattern: its own members in declaration order, then the base's UUID.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/fields.hpp"

namespace persist_test {

using eng::serial::field;
using eng::serial::fields;

struct BaseEntity {
  std::string UUID;
  static constexpr auto serialFields() { return fields(field("UUID", &BaseEntity::UUID)); }
};

struct GameEntity : BaseEntity {
  std::int32_t Score = 0;
  std::int32_t HighScore = 0;
  std::int32_t GameLevel = 1;
  std::int32_t Theme = 4;
  bool IsUsedRate = false;
  std::int32_t PropAbsrobCount = 0;
  std::int32_t PropHammerCount = 0;
  std::int64_t DesBall = 0;
  std::int64_t NextLevelDesBall = 30;
  bool FirstGame = true;
  std::int32_t RateCount = 0;
  bool IsFirstClose = false;

  // The names are literals of their own, so renaming a member does not change its name in the
  // list.
  static constexpr auto serialFields() {
    return fields(field("Score", &GameEntity::Score), field("HighScore", &GameEntity::HighScore),
                  field("GameLevel", &GameEntity::GameLevel), field("Theme", &GameEntity::Theme),
                  field("IsUsedRate", &GameEntity::IsUsedRate), field("PropAbsrobCount", &GameEntity::PropAbsrobCount),
                  field("PropHammerCount", &GameEntity::PropHammerCount), field("DesBall", &GameEntity::DesBall),
                  field("NextLevelDesBall", &GameEntity::NextLevelDesBall), field("FirstGame", &GameEntity::FirstGame),
                  field("RateCount", &GameEntity::RateCount), field("IsFirstClose", &GameEntity::IsFirstClose),
                  BaseEntity::serialFields());
  }
};

// Apart from the fixed UUID the record keeps its member defaults, such as GameLevel 1 and
// NextLevelDesBall 30, so every call gives an equal record.
inline GameEntity newGameEntity() {
  GameEntity e;
  e.UUID = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  return e;
}

struct FloatEntity : BaseEntity {
  float One = 1.0f;
  // 0.1 has no exact binary form while 1.0 has, so the two floats cover a rounded and an exact
  // value.
  float Tenth = 0.1f;
  std::int32_t Thirty = 30;
  std::vector<std::int32_t> Gained;
  static constexpr auto serialFields() {
    return fields(field("One", &FloatEntity::One), field("Tenth", &FloatEntity::Tenth), field("Thirty", &FloatEntity::Thirty),
                  field("Gained", &FloatEntity::Gained), BaseEntity::serialFields());
  }
};

}  // namespace persist_test
