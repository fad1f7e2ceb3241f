#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "tests/game/ui/screens_fixture.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"

namespace {

using game::EGameStatus;

// Pictures of the screens as a player sees them, drawn by the software renderer in a real window
// (under Xvfb). They go to $TAPMERGE_SCREENS_DIR when set (the docs' pictures), else to the
// test's data folder.
TEST(ScreensScreenshots, GamePlayCountdownReviveFinishPauseAndHome) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  testing_support::GameHarness h(testing_support::windowOptions());
  ASSERT_TRUE(h.bootToPlay());
  screens_testing::FakeAD ad;
  h.core().container().bindInstance<game::IAD>(ad);
  auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
  progress.ChangePropHammerCount(2, false);
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) {
    h.frame();
    pictures.save(*render, name);
  };
  auto request = [&](EGameStatus s) {
    game::KorvexEx::Call(game::EventGameStausChange(s));
    h.frames(4);
  };

  h.advance(12.0);
  progress.AddScore(1280);
  progress.AddDesBall(17);
  shot("game");

  game::EventGameFinishWarning warn;
  warn.Staus = game::EGameFinishWarningStaus::ERunnning;
  game::KorvexEx::Call(warn);
  h.advance(1.25);
  shot("countdown");

  request(EGameStatus::ToFail);
  h.advance(2.5);  // the decline button has faded in
  shot("revive");
  h.service<game::IUI>().CloseUI("UIReceive", {});
  request(EGameStatus::ToReceive);
  request(EGameStatus::ToFail);
  h.advance(0.5);
  shot("finish");
  h.service<game::IUI>().CloseUI("UIFinish", {});
  request(EGameStatus::ToRestart);
  h.advance(3.0);

  ASSERT_TRUE(h.pressUI("Layer0/UIGame/Top/BtnPause"));
  h.advance(0.3);
  shot("pause");
  ASSERT_TRUE(h.pressUI("Layer1/UIPause/Panel/BtnHome"));
  h.advance(0.5);
  shot("home");
}

}  // namespace
