#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/game_object.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/hud/ui_game.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/game_harness.hpp"

namespace screens_testing {

// An advertisement service that answers at once: it raises the loading mask on and off as the
// real one does around a request, then (when it has one) plays the advertisement to its reward.
class FakeAD final : public game::IAD {
 public:
  bool ready = true;       // an advertisement is there
  bool grants = true;      // it plays to the end (GIVEN), else it closes early
  std::vector<std::string> requests;

  eng::Task<bool> ShowRewardAd(std::string placement, bool = false) override {
    requests.push_back(placement);
    loading(true);
    loading(false);
    if (!ready) co_return false;
    raise(placement, game::ADStatus::SHOW);
    raise(placement, grants ? game::ADStatus::GIVEN : game::ADStatus::CLOSE);
    co_return true;
  }
  bool IsRewardReady() override { return ready; }
  bool IsInterstitialReady() override { return false; }
  bool ShowInterstitialAD(const std::string&) override { return false; }
  void ShowWakeup(const std::string&) override {}
  void ShowBannerAD() override {}
  void HideBannerAD() override {}

 private:
  static void loading(bool on) {
    game::EventToUIActiveLoading e;
    e.Active = on;
    game::KorvexEx::Call(e);
  }
  static void raise(const std::string& placement, game::ADStatus s) {
    game::ADEvent e;
    e.UnitID = placement;
    e.Status = s;
    game::KorvexEx::Call(e);
  }
};

// A game booted to play, with the board's own loops stopped so that only the test drives it,
// and the fake advertisement service in place.
struct ScreensTest : ::testing::Test {
  testing_support::GameHarness h;
  FakeAD ad;

  void SetUp() override {
    ASSERT_TRUE(h.bootToPlay());
    h.core().container().bindInstance<game::IAD>(ad);
    board().StopAllLoops();
    board().ReturnBoardBalls();
    ASSERT_TRUE(h.runUntil([&] { return hud() != nullptr; }, 30));
    h.frames(2);
    h.clearEvents();
  }

  game::GameBoard& board() { return *h.board(); }
  game::IGameController& controller() { return h.service<game::IGameController>(); }
  game::GameEntityExcute& progress() { return h.service<game::IEntityManager>().GameEntityExcute(); }
  game::IUIGameManager& aims() { return h.service<game::IUIGameManager>(); }
  game::IUI& ui() { return h.service<game::IUI>(); }
  bool open(const std::string& name) { return ui().IsExistUI(name, false); }

  game::UIGame* hud() {
    auto* e = ui().GetUI("UIGame");
    auto* host = e ? e->host.get() : nullptr;
    return host ? host->behaviourAs<game::UIGame>() : nullptr;
  }
  eng::GameObject* object(const std::string& path) { return h.engine().find("UIRoot/" + path); }
  bool active(const std::string& path) {
    auto* o = object(path);
    return o && o->activeInHierarchy();
  }

  static void warn(game::EGameFinishWarningStaus s) {
    game::EventGameFinishWarning e;
    e.Staus = s;
    game::KorvexEx::Call(e);
  }
  void request(game::EGameStatus s) {
    game::KorvexEx::Call(game::EventGameStausChange(s));
    h.frames(3);
  }
  std::vector<game::EGameStatus> requests() const {
    std::vector<game::EGameStatus> out;
    for (auto& e : h.eventsOf<game::EventGameStausChange>()) out.push_back(e.GameStatus);
    return out;
  }
  std::size_t count(game::EGameStatus s) const {
    std::size_t n = 0;
    for (auto r : requests()) n += r == s;
    return n;
  }
  // The countdown's number as shown now, or empty when it is hidden.
  std::string countdownText() {
    if (!active("Layer0/UIGame/PreFinishTip")) return {};
    return h.labelText("Layer0/UIGame/PreFinishTip/TxtTip");
  }
};

inline constexpr const char* kHud = "Layer0/UIGame/Top/";

}  // namespace screens_testing
