/*
 * Runs a loop, while the theme is enabled, that picks a flyer at random and then waits a random
 * time. Enabling creates a cancellation source and starts the loop with its token; disabling
 * cancels it.
 */
#include "game/board/bg/bg1.hpp"

#include "game/board/bg/bg_random.hpp"
#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "game/board/bg/anim_local_move.hpp"

namespace game {

void Bg1::onEnable() {
  routine_ = std::make_unique<eng::CancellationSource>();
  Fly(routine_->token()).forget("sky flyers");
}

void Bg1::onDisable() {
  // The loop has no exit of its own, so without this it would go on beside the one that the next
  // onEnable starts.
  if (routine_) routine_->cancel();
  routine_.reset();
}

eng::Task<void> Bg1::Fly(eng::CancellationToken token) {
  auto& rnd = BgRandom(engine());
  for (;;) {
    if (!AnimLocalMoves.empty()) {
      const int pick = rnd.range(0, static_cast<int>(AnimLocalMoves.size()));
      // A flyer that is gone or still moving is skipped, and no other is tried until the next wait
      // is over.
      if (auto* mover = AnimLocalMoves[static_cast<std::size_t>(pick)].get(); mover && !mover->IsAnimPlaying())
        mover->PlayAnim();
    }
    co_await eng::delay(rnd.range(DurationRanMin, DurationRanMax), eng::TimeBase::Game, token);
  }
}

}  // namespace game
