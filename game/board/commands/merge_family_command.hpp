#pragma once
#include <vector>

#include "engine/tween/sequence.hpp"
#include "game/board/commands/board_command.hpp"

namespace game {

class IAudio;
class IEntityManager;
class IGameController;
class IPoolController;
class ITaskM;

// One algorithm behind the merge, the bonus absorb and the absorb prop: every ball but the target
// moves onto the target and vanishes, the target takes the grade of the largest power of two
// not above the sum of their numbers, and when the animation ends the destroyed count and score
// grow.
class MergeFamilyCommand : public BoardCommand {
 public:
  struct Rules {
    bool absorbSound = false;       // "Absorb" right after the start
    bool moveTargetEffect = false;  // "ball_merge" and the merge effect
    bool rewardCheck = false;
    bool bonusAbsorb = false;       // a random absorb after a merge of four or more
  };

  void Execute() override;
  void OnMoveTarget();
  // The grade the target takes (valid once Execute ran).
  int TargetGrade() const { return grade_; }

 protected:
  MergeFamilyCommand(IGameController& gameController, int ppcount, int daCount, Ball& target,
                     const std::vector<Ball*>& balls, bool isForbidInput, Rules rules);
  void OnCleared() override;

 private:
  void complete();

  IGameController& _gameController;
  IAudio& _audio;
  ITaskM& _task;
  IEntityManager& entities_;
  IPoolController& pools_;
  int _ppCount;
  int _daCount;
  TrackedBall _touchBall;
  std::vector<TrackedBall> balls_;
  Rules rules_;
  int grade_ = 0;
  eng::Sequence seq_;
};

// The merge of a tapped group.
class InputBoradBallCommand final : public MergeFamilyCommand {
 public:
  InputBoradBallCommand(IGameController& gameController, int ppcount, int daCount, Ball& touchBall,
                        const std::vector<Ball*>& interLinked, bool isForbidInput)
      : MergeFamilyCommand(gameController, ppcount, daCount, touchBall, interLinked, isForbidInput,
                           {false, true, true, true}) {}
};

// The random bonus absorb after a big merge: every ball of the target's grade merges into it.
class InpuBallAbsorbCommand final : public MergeFamilyCommand {
 public:
  InpuBallAbsorbCommand(IGameController& gameController, int ppcount, int daCount, Ball& touchBall,
                        const std::vector<Ball*>& touchBallGrads, bool isForbidInput)
      : MergeFamilyCommand(gameController, ppcount, daCount, touchBall, touchBallGrads, isForbidInput,
                           {false, true, false, false}) {}
};

// The absorb prop: every ball of the tapped ball's grade merges into it.
class InputPropAbsorbBallCommand final : public MergeFamilyCommand {
 public:
  InputPropAbsorbBallCommand(IGameController& gameController, int ppcount, int daCount, Ball& touchBall,
                             const std::vector<Ball*>& touchBallGrads, bool isForbidInput)
      : MergeFamilyCommand(gameController, ppcount, daCount, touchBall, touchBallGrads, isForbidInput,
                           {true, false, true, false}) {}
};

}  // namespace game
