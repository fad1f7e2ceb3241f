#pragma once

namespace game {

// One quota of special balls: how many may be on the board, how many linked merges make one
// more due, and how many are due at the start of a game.
class SpecialBallData {
 public:
  SpecialBallData(int maxInScene, int needDesTimes, int initCount)
      : MAX_COUNT_INSCENE(maxInScene), NEED_DES_TIMES(needDesTimes), NeedDropCount(initCount), _initCount(initCount) {}

  void Reset();
  void LinkDes();
  void TryAddNeedDropOnce();
  void OnDropBall();
  void OnDesBall();
  void TrySetNeedDropMinOne();

  int MAX_COUNT_INSCENE;
  int NEED_DES_TIMES;
  int ExistCount = 0;
  int HasDesTimes = 0;
  int NeedDropCount;

 private:
  int _initCount;
};

}  // namespace game
