/*
 * Keeps the counts of one special ball quota: balls on the board, balls due, and merges towards
 * the next one due. A drop moves one from due to existing, and a removal frees a place.
 */
#include "game/board/ball/special_ball_data.hpp"

#include <algorithm>

namespace game {

void SpecialBallData::Reset() {
  ExistCount = 0;
  HasDesTimes = 0;
  NeedDropCount = _initCount;
}

void SpecialBallData::LinkDes() {
  if (ExistCount >= MAX_COUNT_INSCENE) return;
  HasDesTimes += 1;
  // The merge count starts again even when the cap leaves no room for another due ball, so that
  // progress is not saved up.
  if (HasDesTimes >= NEED_DES_TIMES) {
    if (ExistCount + NeedDropCount < MAX_COUNT_INSCENE) NeedDropCount += 1;
    HasDesTimes = 0;
  }
}

void SpecialBallData::TryAddNeedDropOnce() {
  if (NeedDropCount + ExistCount < MAX_COUNT_INSCENE) NeedDropCount += 1;
}

void SpecialBallData::OnDropBall() {
  NeedDropCount = std::max(0, NeedDropCount - 1);
  ExistCount = std::min(MAX_COUNT_INSCENE, ExistCount + 1);
}

void SpecialBallData::OnDesBall() { ExistCount = std::max(0, ExistCount - 1); }

void SpecialBallData::TrySetNeedDropMinOne() {
  if (NeedDropCount <= 0) TryAddNeedDropOnce();
}

}  // namespace game
