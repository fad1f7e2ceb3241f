/*
 * Runs the taps on special balls as coroutines: the ball shrinks away, an offer event is sent or a
 * screen opens, and the command completes once that has ended. BallTapCommand starts the coroutine
 * and handles a clear; each run holds its command through shared_from_this, since the runner may
 * let go of it during a wait.
 */
#include "game/board/commands/special_ball_commands.hpp"

#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/board/flow/reward_check.hpp"
#include "game/board/flow/screens.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

namespace {
fw::Container& services() { return fw::Core::main()->container(); }

// Waits for the ball's shrink; a shrink cut short (the ball was taken off the board) ends the
// wait as well, so that a command that blocks taps always completes.
eng::Task<void> awaitShrink(eng::Tween shrink) {
  try {
    co_await shrink.awaitCompletion();
  } catch (const eng::OperationCanceled&) {
  }
}

eng::Task<void> leaveWithOffer(TrackedBall tracked, bool pp) {
  Ball* ball = tracked.get();
  // Without the ball no offer is sent, but the caller still finishes the command.
  if (!ball) co_return;
  // Position and scale are taken before the shrink changes them.
  services().resolve<IPoolController>().PlayEffMinDes(ball->transform().position(), ball->transform().localScale());
  const FirstOffers first = FirstOffers::Read(services().resolve<IEntityManager>());
  const CashOffer offer = pp ? RewardCheck::ForPPBall(first) : RewardCheck::ForAmaBall(first);
  // Sent before the wait, so the offer goes out even when the shrink is cut short.
  services().resolve<IFX>().SendEvent(offer.currency, offer.eventName);
  co_await awaitShrink(ball->DoReturnScaleTween());
}

void returnIfStillOut(const TrackedBall& tracked) {
  if (Ball* b = tracked.get(); b && (b->IsInBoard() || b->IsLeaving())) b->ToReturnNoAnim();
}
}  // namespace

BallTapCommand::BallTapCommand(Ball& ball, bool isForbidInput, const char* taskName)
    : _touchBall(ball), taskName_(taskName) {
  ForbidInput = isForbidInput;
}
void BallTapCommand::Execute() {
  // Set before the coroutine starts: a run that ends at once calls ToFinish, which a later
  // ToRunning would overwrite.
  ToRunning();
  watchClear();
  run().forget(taskName_);
}
void BallTapCommand::OnCleared() {
  returnIfStillOut(_touchBall);
  ToFinish();
}

InputPPBallCommand::InputPPBallCommand(Ball& ball, bool isForbidInput)
    : BallTapCommand(ball, isForbidInput, "PayPal ball") {}
eng::Task<void> InputPPBallCommand::run() {
  auto self = shared_from_this();
  co_await leaveWithOffer(_touchBall, true);
  // After a clear these two calls change nothing: the registration is already zero and the command
  // Complete.
  unwatchClear();
  ToFinish();
}

InputAmaBallCommand::InputAmaBallCommand(Ball& ball, bool isForbidInput)
    : BallTapCommand(ball, isForbidInput, "Amazon ball") {}
eng::Task<void> InputAmaBallCommand::run() {
  auto self = shared_from_this();
  co_await leaveWithOffer(_touchBall, false);
  unwatchClear();
  ToFinish();
}

InputGiftBallCommand::InputGiftBallCommand(Ball& ball, bool isForbidInput)
    : BallTapCommand(ball, isForbidInput, "gift ball") {}
eng::Task<void> InputGiftBallCommand::run() {
  auto self = shared_from_this();
  Ball* ball = _touchBall.get();
  if (!ball) {
    ToFinish();
    co_return;
  }
  if (auto* burst = services().resolve<IPoolController>().EffBoomPool())
    burst->RentAndPlay(ball->transform().position(), static_cast<float>(ball->Grade) * 0.1f, true);
  // The tween is made before the screen is asked for, and both are awaited, so the command ends
  // with the later of the two.
  auto shrink = awaitShrink(ball->DoReturnScaleTween());
  co_await OpenScreenIfPresent(services().resolve<IUI>(), services().resolve<fw::AssetLoader>(), "UIGiftBallPanel");
  co_await shrink;
  unwatchClear();
  ToFinish();
}

}  // namespace game
