#include "tests/support/board_bot.hpp"

#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/game_harness.hpp"

namespace testing_support {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

void BoardBot::request(int status) {
  game::KorvexEx::Call(game::EventGameStausChange(static_cast<game::EGameStatus>(status)));
}

void BoardBot::play(double seconds, const std::function<void()>& afterFrame) {
  const int frames = static_cast<int>(seconds * 60.0 + 0.5);
  for (int i = 0; i < frames; ++i) {
    watchCountdown();
    if (--frameInStep_ <= 0) {
      // A player taps about once a second, not in step with anything.
      frameInStep_ = random_.range(20, 90);
      act();
    }
    h_.frame(kFrame);
    ++stats_.frames;
    if (afterFrame) afterFrame();
  }
}

void BoardBot::watchCountdown() {
  const auto& events = h_.events();
  for (; seenEvents_ < events.size(); ++seenEvents_) {
    const std::any& payload = events[seenEvents_].payload;
    if (auto* w = std::any_cast<game::EventGameFinishWarning>(&payload)) {
      if (w->Staus == game::EGameFinishWarningStaus::ERunnning && countdown_ < 0) countdown_ = 5.0;
      if (w->Staus == game::EGameFinishWarningStaus::EStop) countdown_ = -1;
    }
    // Whoever ended the game (this bot, or a game screen's own countdown), the bot answers it.
    if (auto* after = std::any_cast<game::EventGameStateAfter>(&payload);
        after && after->GameStatus == game::EGameStatus::ToFail) {
      ++stats_.fails;
      countdown_ = -1;
      pendingAfterFail_ = 30;
      giveUp_ = random_.range(40.0f, 90.0f);
    }
  }
  auto& gc = h_.service<game::IGameController>();
  // A random player rarely leaves no move on a full board; after a while the bot gives up as if
  // the countdown had run out, so that failures, revives and restarts come up in every run.
  giveUp_ -= kFrame;
  if (giveUp_ <= 0 && countdown_ < 0 && pendingAfterFail_ == 0 && gc.IsGameRunning()) countdown_ = 0;
  if (countdown_ >= 0) {
    countdown_ -= kFrame;
    if (countdown_ < 0) request(static_cast<int>(game::EGameStatus::ToFail));
  }
  if (pendingAfterFail_ > 0 && --pendingAfterFail_ == 0) {
    if (gc.CanReceive()) {
      // The revive's advertisement pauses and resumes the board before its reward arrives.
      ++stats_.revives;
      request(static_cast<int>(game::EGameStatus::Pause));
      request(static_cast<int>(game::EGameStatus::ToResume));
      request(static_cast<int>(game::EGameStatus::ToReceive));
    } else if (random_.range(0, 4) == 0) {
      ++stats_.homes;
      request(static_cast<int>(game::EGameStatus::ToHome));
      request(static_cast<int>(game::EGameStatus::ToNormalStart));
    } else {
      ++stats_.restarts;
      request(static_cast<int>(game::EGameStatus::ToRestart));
    }
  }
}

void BoardBot::act() {
  auto& gc = h_.service<game::IGameController>();
  if (!gc.IsGameRunning() || !gc.Board()) return;
  auto& tips = h_.service<game::IUIGameManager>();
  if (!tips.IsExistsPropIsReady() && random_.range(0, 12) == 0) {
    auto& progress = h_.service<game::IEntityManager>().GameEntityExcute();
    const bool hammer = random_.range(0, 2) == 0;
    if (hammer)
      progress.ChangePropHammerCount(1, true);
    else
      progress.ChangePropAbsorbCount(1, true);
    tips.OpenPropTip(hammer ? game::EPropType::EHammer : game::EPropType::EBallAbsorb, true);
    ++stats_.props;
  }
  tapSomething();
  // Now and then the player restarts from the pause screen right after a tap, mid-merge.
  if (random_.range(0, 60) == 0) {
    ++stats_.restarts;
    request(static_cast<int>(game::EGameStatus::Pause));
    request(static_cast<int>(game::EGameStatus::ToRestart));
    return;
  }
  // An aim lasts for one tap.
  if (tips.IsExistsPropIsReady() && random_.range(0, 2) == 0) tips.OpenPropTip(game::EPropType::ENone, false);
}

void BoardBot::tapSomething() {
  auto* board = h_.service<game::IGameController>().Board();
  auto balls = board->GetBoardBalls();
  if (balls.empty()) return;
  game::Ball* pick = balls[static_cast<std::size_t>(random_.range(0, static_cast<int>(balls.size())))];
  // Often a ball that merges, as a player would look for one.
  if (random_.range(0, 10) < 5)
    for (int tries = 0; tries < 6; ++tries) {
      game::Ball* b = balls[static_cast<std::size_t>(random_.range(0, static_cast<int>(balls.size())))];
      if (b->GetInterBallLinked().size() >= 2) {
        pick = b;
        break;
      }
    }
  h_.tapWorld(pick->CenterPos());
  ++stats_.taps;
}

}  // namespace testing_support
