#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/eff_boom_pool.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"

namespace {

// Pictures of the bursts on their occasions over the moving background, drawn by the software
// renderer in a real window (under Xvfb): the hammer's bursts, the level-up, the "2048"
// fireworks and the dollar blast. They go to $TAPMERGE_SCREENS_DIR when set, else to the test's
// data folder.
TEST(EffectsScreenshots, BurstsLevelUpFireworksAndDollarBlast) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  testing_support::GameHarness h(testing_support::windowOptions());
  ASSERT_TRUE(h.bootToPlay());
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "effect-");
  auto shot = [&](const char* name) {
    h.frame();
    pictures.save(*render, name);
  };
  h.advance(6.0);

  auto& pools = h.service<game::IPoolController>();
  auto balls = h.board()->GetBoardBalls();
  ASSERT_GE(balls.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto p = balls[i]->transform().position();
    auto* boom = pools.EffBoomPool()->RentAndPlay(p, static_cast<float>(balls[i]->Grade) * 0.1f, true);
    EXPECT_TRUE(boom->particles()->isAlive());
  }
  h.advance(0.12);
  shot("hammer");

  game::KorvexEx::CallEmpty<game::ELevelUp>();
  h.advance(0.45);
  shot("level-up");

  h.advance(2.0);
  game::KorvexEx::CallEmpty<game::EventBoom2048>();
  h.advance(0.7);
  shot("fireworks");

  h.advance(2.0);
  game::KorvexEx::Call(game::FXMoney("PayPal", 1.5f));
  h.advance(0.35);
  shot("dollar-blast");
}

}  // namespace
