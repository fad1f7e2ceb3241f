#pragma once
#include <cstdint>

#include "game/shell/entity/base_entity_excute.hpp"
#include "game/shell/entity/game_entity.hpp"

namespace game {

// The game-progress record's executor. Every operation except SetRateCount and SetFirstClose
// writes the whole record before it returns or raises its event (group "default").
class GameEntityExcute final : public BaseEntityExcute<GameEntity> {
 public:
  bool IsUsedRate() const { return Entity.IsUsedRate; }
  std::int32_t GameLevel() const { return Entity.GameLevel; }
  std::int64_t NextLevelDesBall() const { return Entity.NextLevelDesBall; }
  std::int32_t PropHammerCount() const { return Entity.PropHammerCount; }
  std::int32_t PropAbsrobCount() const { return Entity.PropAbsrobCount; }
  std::int32_t Theme() const { return Entity.Theme; }
  std::int64_t DesBall() const { return Entity.DesBall; }
  bool FirstGame() const { return Entity.FirstGame; }
  std::int32_t RateCount() const { return Entity.RateCount; }
  bool IsFirstClose() const { return Entity.IsFirstClose; }
  std::int32_t Score() const { return Entity.Score; }
  std::int32_t HighScore() const { return Entity.HighScore; }
  // The running game beats the best score.
  bool IsBreakRecord() const { return Entity.HighScore < Entity.Score; }
  float MaxPPH() const { return 24.0f; }
  float MaxAmaH() const { return 24.0f; }

  // Score += score; raises "EScoreChange".
  void AddScore(std::int32_t score);
  // Keeps a better score as the best one, then starts the score again at 0.
  void ClearScore();
  // Adds balls destroyed by a merge. When the total passes the threshold, the threshold rises by
  // one level's count and the next level is entered (at most one level per call). Raises
  // "ELevelUp" when the level rose, then "EDesBallCountChange". Tells whether the level rose.
  bool AddDesBall(std::int32_t count);
  // Level + 1; raises "ELevelUp". Returns the new level.
  std::int32_t EnterNextLevel();
  // Adds `count` props (negative to spend), never leaving fewer than 0; raises "EPropStausChange"
  // with the change applied in `Count`.
  void ChangePropAbsorbCount(std::int32_t count, bool isImmiUse);
  void ChangePropHammerCount(std::int32_t count, bool isImmiUse);
  void UseRate();
  void SetFirstGame(bool status);
  void SetThemeId(std::int32_t theme);
  void SaveGame();
  // Memory only: the values reach the file with the record's next save.
  void SetRateCount(std::int32_t index) { Entity.RateCount = index + 1; }
  void SetFirstClose(bool flag) { Entity.IsFirstClose = flag; }
};

}  // namespace game
