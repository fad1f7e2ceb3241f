/*
 * Bursts each ball still on its recorded trip in one joined sequence and calls CheckShowPP when
 * that ends. The command is Complete as soon as Execute returns, yet stays subscribed to the clear
 * token until the animation is over.
 */
#include "game/board/commands/input_prop_hammer_ball_command.hpp"

#include "framework/core/core.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

InputPropHammerBallCommand::InputPropHammerBallCommand(IGameController& gameController, int ppcount, int daCount,
                                                       const std::vector<Ball*>& list, bool isForbidInput)
    : _boomPool(fw::Core::main()->container().resolve<IPoolController>().EffBoomPool()),
      _gameController(gameController),
      _ppCount(ppcount),
      _daCount(daCount) {
  ForbidInput = isForbidInput;
  for (Ball* b : list) balls.emplace_back(*b);
}

void InputPropHammerBallCommand::Execute() {
  ToRunning();
  watchClear();
  fw::Core::main()->container().resolve<IAudio>().SimplePlaySound("Hammer", 0, "ogg");
  seq_ = eng::tween::sequence();
  for (auto& tb : balls) {
    Ball* b = tb.get();
    if (!b) continue;
    const eng::Vec3 pos = b->transform().position();
    // A ball of grade 5 gives 0.5.
    const float extra = static_cast<float>(b->Grade) * 0.1f;
    seq_.join(b->DoHammerTween());
    if (_boomPool) _boomPool->RentAndPlay(pos, extra, true);
  }
  std::weak_ptr<BoardCommand> weak = weak_from_this();
  seq_.onComplete([weak] {
    auto self = std::static_pointer_cast<InputPropHammerBallCommand>(weak.lock());
    if (!self || self->cleared()) return;
    self->unwatchClear();
    self->_gameController.CheckShowPP(0, 0, self->_ppCount, self->_daCount);
  });
  // The runner may drop a completed command while the tweens still run; without this reference the
  // weak pointer above would be empty and CheckShowPP would not be called.
  auto keep = shared_from_this();
  seq_.onKill([keep] {});
  // Complete at once: the burst animation does not hold the runner.
  ToFinish();
}

// ToFinish is not needed here, as Execute calls it itself.
void InputPropHammerBallCommand::OnCleared() {
  seq_.kill(false);
  for (auto& tb : balls)
    if (Ball* b = tb.get(); b && b->IsLeaving()) b->ToReturnNoAnim();
}

}  // namespace game
