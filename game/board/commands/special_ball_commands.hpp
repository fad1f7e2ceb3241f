#pragma once
#include "engine/async/task.hpp"
#include "game/board/commands/board_command.hpp"

namespace game {

// The base of the taps on the PayPal, Amazon and gift balls: Execute runs the ball's coroutine,
// which ends the command; a clear first sends a ball still out back to its pool at once.
class BallTapCommand : public BoardCommand {
 public:
  void Execute() final;
  void EffBoom() {}

 protected:
  // `taskName` names the coroutine in the log of failed tasks.
  BallTapCommand(Ball& ball, bool isForbidInput, const char* taskName);
  void OnCleared() final;
  virtual eng::Task<void> run() = 0;

  TrackedBall _touchBall;

 private:
  const char* taskName_;
};

// A tap on a PayPal or Amazon ball: the ball leaves and names its cash offer. Taps wait until the
// command is complete.
class InputPPBallCommand final : public BallTapCommand {
 public:
  InputPPBallCommand(Ball& ball, bool isForbidInput);

 private:
  eng::Task<void> run() override;
};

class InputAmaBallCommand final : public BallTapCommand {
 public:
  InputAmaBallCommand(Ball& ball, bool isForbidInput);

 private:
  eng::Task<void> run() override;
};

// A tap on a gift ball: a burst, the ball leaves and the gift screen opens.
class InputGiftBallCommand final : public BallTapCommand {
 public:
  InputGiftBallCommand(Ball& ball, bool isForbidInput);

 private:
  eng::Task<void> run() override;
};

}  // namespace game
