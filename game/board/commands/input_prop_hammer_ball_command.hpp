#pragma once
#include <vector>

#include "engine/tween/sequence.hpp"
#include "game/board/commands/board_command.hpp"

namespace game {

class EffBoomPool;
class IGameController;

// The hammer prop: every ball of the list bursts and leaves; no score, no destroyed count.
class InputPropHammerBallCommand final : public BoardCommand {
 public:
  InputPropHammerBallCommand(IGameController& gameController, int ppcount, int daCount, const std::vector<Ball*>& balls,
                             bool isForbidInput);
  void Execute() override;

 protected:
  void OnCleared() override;

 private:
  std::vector<TrackedBall> balls;
  game::EffBoomPool* _boomPool;
  IGameController& _gameController;
  int _ppCount;
  int _daCount;
  eng::Sequence seq_;
};

}  // namespace game
