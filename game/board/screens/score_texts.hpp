#pragma once
#include <cstdint>
#include <string>

namespace game {

class GameEntityExcute;

// The texts of the finish and revive screens.
struct ScoreTexts {
  std::string best;
  std::string score;
  bool breakRecord = false;

  // The best score shown is never below the score just made: the record keeps a better score
  // only when the next game starts, so until then the run's own score is the best one.
  static ScoreTexts Of(std::int32_t score, std::int32_t highScore);
  static ScoreTexts Of(const GameEntityExcute& progress);
};

}  // namespace game
