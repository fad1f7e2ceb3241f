/*
 * Plays a ball's burst, waits for its animation and only then adds one destroyed ball and its
 * grade as score; a clear before the end takes the ball off the board and counts nothing.
 */
#include "game/board/commands/input_2048_ball_command.hpp"

#include "framework/core/core.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

Input2048BallCommand::Input2048BallCommand(IGameController& gameController, Ball& ball, bool isForbidInput)
    : _touchBall(ball), _gameController(gameController) {
  ForbidInput = isForbidInput;
}

void Input2048BallCommand::Execute() {
  ToRunning();
  watchClear();
  run().forget("2048 ball");
}

eng::Task<void> Input2048BallCommand::run() {
  // Keeps the command alive across the await even when the runner lets go of it.
  auto self = shared_from_this();
  Ball* ball = _touchBall.get();
  if (!ball) {
    ToFinish();
    co_return;
  }
  auto& services = fw::Core::main()->container();
  // Read before the await, since the ball may be back in the pool afterwards.
  const int grade = ball->Grade;
  services.resolve<IPoolController>().Play2048Boom(ball->transform().position(), 400);
  try {
    co_await ball->Do2048BoomTween(nullptr);
  } catch (const eng::OperationCanceled&) {
    // The burst was cut short (the board was cleared): nothing is counted.
    ToFinish();
    co_return;
  }
  // OnCleared has already finished the command in this case.
  if (cleared()) co_return;
  unwatchClear();
  auto& progress = services.resolve<IEntityManager>().GameEntityExcute();
  progress.AddDesBall(1);
  progress.AddScore(grade);
  _gameController.CheckShowPP(0, 0, 0, 0);
  ToFinish();
}

void Input2048BallCommand::OnCleared() {
  if (Ball* b = _touchBall.get(); b && (b->IsInBoard() || b->IsLeaving())) b->ToReturnNoAnim();
  ToFinish();
}

}  // namespace game
