#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/entity/base_entity.hpp"

namespace game {

// The game-progress record: score, best score, level with its destroyed-ball threshold, props and
// a few first-time flags.
struct GameEntity : BaseEntity {
  static constexpr const char* kName = "GameEntity";

  std::int32_t Score = 0;             // of the running game
  std::int32_t HighScore = 0;         // updated when a game's score is cleared
  std::int32_t GameLevel = 1;
  std::int32_t Theme = 4;
  bool IsUsedRate = false;            // the rating prompt was used
  std::int32_t PropAbsrobCount = 0;   // never below 0
  std::int32_t PropHammerCount = 0;   // never below 0
  std::int64_t DesBall = 0;           // balls destroyed by merges in total
  std::int64_t NextLevelDesBall = 30; // the count that must be passed for the next level
  bool FirstGame = true;              // the first game of the installation has not been played out
  std::int32_t RateCount = 0;         // stars chosen in the rating prompt
  bool IsFirstClose = false;          // the collect popups' first-close reaction has happened

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(
        field("Score", &GameEntity::Score), field("HighScore", &GameEntity::HighScore),
        field("GameLevel", &GameEntity::GameLevel), field("Theme", &GameEntity::Theme),
        field("IsUsedRate", &GameEntity::IsUsedRate), field("PropAbsrobCount", &GameEntity::PropAbsrobCount),
        field("PropHammerCount", &GameEntity::PropHammerCount), field("DesBall", &GameEntity::DesBall),
        field("NextLevelDesBall", &GameEntity::NextLevelDesBall), field("FirstGame", &GameEntity::FirstGame),
        field("RateCount", &GameEntity::RateCount), field("IsFirstClose", &GameEntity::IsFirstClose),
        BaseEntity::serialFields());
  }

  // A file may hold anything its types allow: counts that cannot be below zero, or a level below
  // the first, are brought back into range. Says what it changed.
  std::vector<std::string> mendRead() {
    std::vector<std::string> mended;
    auto atLeast = [&](auto& value, auto low, const char* name) {
      if (value >= low) return;
      mended.push_back(std::string(name) + " " + std::to_string(value) + " -> " + std::to_string(low));
      value = low;
    };
    atLeast(GameLevel, std::int32_t{1}, "GameLevel");
    atLeast(PropAbsrobCount, std::int32_t{0}, "PropAbsrobCount");
    atLeast(PropHammerCount, std::int32_t{0}, "PropHammerCount");
    atLeast(DesBall, std::int64_t{0}, "DesBall");
    return mended;
  }
};

}  // namespace game
