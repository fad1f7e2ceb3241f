/*
 * Changes the progress record in memory, saves it with UpdateEntity and, for added score,
 * destroyed balls, a new level or a prop change, then raises an event. The event comes after the
 * save, so a handler that reads the record back sees the new values. Sums go through clampedAdd.
 */
#include "game/shell/entity/game_entity_excute.hpp"

#include <algorithm>
#include <limits>

#include "game/shell/config/game_const.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {
namespace {

// The counters come from a file that may hold anything; they stop at their type's bounds instead
// of overflowing.
template <class T>
T clampedAdd(T value, std::int64_t delta) {
  // Comparing against the bound less delta keeps the test itself from overflowing, even when T is
  // 64 bits wide. For a 32-bit 2147483600 plus 100, the limit is 2147483547, so the result is
  // 2147483647.
  const std::int64_t lo = std::numeric_limits<T>::min();
  const std::int64_t hi = std::numeric_limits<T>::max();
  const std::int64_t v = value;
  if (delta > 0 && v > hi - delta) return std::numeric_limits<T>::max();
  if (delta < 0 && v < lo - delta) return std::numeric_limits<T>::min();
  return static_cast<T>(v + delta);
}

void raiseProp(EPropType type, std::int32_t total, std::int32_t count, bool isImmiUse) {
  EPropStausChange e;
  e.PropType = type;
  e.IsOpen = total > 0;
  e.IsShowTip = isImmiUse;
  e.Count = count;
  KorvexEx::Call(e);
}

}  // namespace

void GameEntityExcute::AddScore(std::int32_t score) {
  Entity.Score = clampedAdd(Entity.Score, score);
  UpdateEntity();
  KorvexEx::CallEmpty<EScoreChange>();
}

void GameEntityExcute::ClearScore() {
  // The comparison must come before the reset, which would lose the score. An equal score leaves
  // the best one as it is.
  if (Entity.Score > Entity.HighScore) Entity.HighScore = Entity.Score;
  Entity.Score = 0;
  UpdateEntity();
}

bool GameEntityExcute::AddDesBall(std::int32_t count) {
  Entity.DesBall = clampedAdd(Entity.DesBall, count);
  bool levelUp = false;
  // Reaching the threshold exactly is not enough: with a threshold of 100, a total of 100 stays
  // and 101 levels up.
  if (Entity.DesBall > Entity.NextLevelDesBall) {
    // Raised before EnterNextLevel, which saves and raises ELevelUp, so its handlers already find
    // the next threshold.
    Entity.NextLevelDesBall = clampedAdd(Entity.NextLevelDesBall, GameConst::LevelUpBallCount);
    EnterNextLevel();
    levelUp = true;
  }
  UpdateEntity();
  KorvexEx::CallEmpty<EDesBallCountChange>();
  return levelUp;
}

std::int32_t GameEntityExcute::EnterNextLevel() {
  Entity.GameLevel = clampedAdd(Entity.GameLevel, 1);
  UpdateEntity();
  KorvexEx::CallEmpty<ELevelUp>();
  return Entity.GameLevel;
}

void GameEntityExcute::ChangePropAbsorbCount(std::int32_t count, bool isImmiUse) {
  // Holding 2 and adding -5 gives -3, stored as 0.
  Entity.PropAbsrobCount = std::max(0, clampedAdd(Entity.PropAbsrobCount, count));
  UpdateEntity();
  raiseProp(EPropType::EBallAbsorb, Entity.PropAbsrobCount, count, isImmiUse);
}

void GameEntityExcute::ChangePropHammerCount(std::int32_t count, bool isImmiUse) {
  Entity.PropHammerCount = std::max(0, clampedAdd(Entity.PropHammerCount, count));
  UpdateEntity();
  raiseProp(EPropType::EHammer, Entity.PropHammerCount, count, isImmiUse);
}

void GameEntityExcute::UseRate() {
  Entity.IsUsedRate = true;
  UpdateEntity();
}

void GameEntityExcute::SetFirstGame(bool status) {
  Entity.FirstGame = status;
  UpdateEntity();
}

void GameEntityExcute::SetThemeId(std::int32_t theme) {
  Entity.Theme = theme;
  UpdateEntity();
}

// Also writes what SetRateCount and SetFirstClose have so far changed only in memory.
void GameEntityExcute::SaveGame() { UpdateEntity(); }

}  // namespace game
