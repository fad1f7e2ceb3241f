#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <algorithm>

#include "engine/render/render_system.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"

using testing_support::GameHarness;
using testing_support::windowOptions;

namespace {

// The window needs an X server; the test script runs the suites under Xvfb.
TEST(Window, BootsInARealWindowAndDrawsTheFrame) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  GameHarness h(windowOptions());
  ASSERT_TRUE(h.bootToFirstGame());
  h.frames(3);
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  EXPECT_STREQ(render->device().backendName(), "sdl");
  auto shot = std::filesystem::path(h.dataFolder()) / "window.png";
  ASSERT_TRUE(render->device().saveScreenshot(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  auto pixels = render->device().readPixels();
  ASSERT_EQ(pixels.width(), 1080);
  ASSERT_EQ(pixels.height(), 1920);
  // The board camera cleared the canvas to its background: not black, not empty.
  auto p = pixels.at(540, 960);
  EXPECT_GT(int(p.r) + int(p.g) + int(p.b), 0);
}

// In a window the simulated advertisement is drawn over the game, with its close control.
TEST(Window, ASimulatedAdvertisementShowsItsOverlayAndTheCloseControlEndsIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  GameHarness h(windowOptions());
  ASSERT_TRUE(h.bootToFirstGame());
  auto& ad = h.service<game::IAD>();
  ASSERT_TRUE(h.runUntil([&] { return ad.IsRewardReady(); }, 600));
  auto shown = ad.ShowRewardAd("test_placement");
  auto overlayOpen = [&] {
    auto panels = h.openPanels();
    return std::find(panels.begin(), panels.end(), "UIAdOverlay") != panels.end();
  };
  ASSERT_TRUE(h.runUntil(overlayOpen, 600));
  EXPECT_TRUE(h.pressUI("Layer30/UIAdOverlay/Card/BtnClose"));
  EXPECT_TRUE(h.runUntil([&] { return !overlayOpen(); }, 120));
  EXPECT_TRUE(h.runUntil([&] { return shown.isDone(); }, 600));
}

}  // namespace
