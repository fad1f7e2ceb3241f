#pragma once
#include "engine/async/task.hpp"
#include "game/board/commands/board_command.hpp"

namespace game {

// A tap on a PayPal or Amazon ball: the ball leaves and names its cash offer. Taps wait until the
// command is complete.
class InputPPBallCommand final : public BoardCommand {
 public:
  InputPPBallCommand(Ball& ball, bool isForbidInput);
  void Execute() override;
  void EffBoom() {}

 protected:
  void OnCleared() override;

 private:
  eng::Task<void> run();
  TrackedBall _touchBall;
};

class InputAmaBallCommand final : public BoardCommand {
 public:
  InputAmaBallCommand(Ball& ball, bool isForbidInput);
  void Execute() override;
  void EffBoom() {}

 protected:
  void OnCleared() override;

 private:
  eng::Task<void> run();
  TrackedBall _touchBall;
};

// A tap on a gift ball: a burst, the ball leaves and the gift screen opens.
class InputGiftBallCommand final : public BoardCommand {
 public:
  InputGiftBallCommand(Ball& ball, bool isForbidInput);
  void Execute() override;
  void EffBoom() {}

 protected:
  void OnCleared() override;

 private:
  eng::Task<void> run();
  TrackedBall _touchBall;
};

}  // namespace game
