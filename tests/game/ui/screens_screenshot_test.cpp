#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EGameStatus;

// Pictures of the screens as a player sees them, drawn by the software renderer in a real window
// (under Xvfb). They go to $TAPMERGE_SCREENS_DIR when set (the docs' pictures), else to the
// test's data folder.
TEST(ScreensScreenshots, GamePlayCountdownReviveFinishPauseAndHome) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  testing_support::GameHarness::Options options;
  options.configure = [](game::ProgramOptions& po) {
    po.headless = false;
    po.videoDriver = "x11";
    po.softwareRenderer = true;
  };
  testing_support::GameHarness h(options);
  ASSERT_TRUE(h.bootToPlay());
  screens_testing::FakeAD ad;
  h.core().container().bindInstance<game::IAD>(ad);
  auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
  progress.ChangePropHammerCount(2, false);
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const char* dir = std::getenv("TAPMERGE_SCREENS_DIR");
  const std::filesystem::path out = dir ? std::filesystem::path(dir) : std::filesystem::path(h.dataFolder());
  auto shot = [&](const char* name) {
    h.frame();
    auto path = out / (std::string("screen-") + name + ".png");
    ASSERT_TRUE(render->device().saveScreenshot(path.string())) << name;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << name;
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
