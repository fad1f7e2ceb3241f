#pragma once
#include "engine/async/task.hpp"
#include "game/board/commands/board_command.hpp"

namespace game {

class IGameController;

// A tap on the "2048" ball: two bursts, the ball shakes, grows, fades and leaves; it counts as one
// destroyed ball and scores its grade.
class Input2048BallCommand final : public BoardCommand {
 public:
  Input2048BallCommand(IGameController& gameController, Ball& ball, bool isForbidInput);
  void Execute() override;

 protected:
  void OnCleared() override;

 private:
  eng::Task<void> run();
  TrackedBall _touchBall;
  IGameController& _gameController;
};

}  // namespace game
