#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "game/board/ball/ball.hpp"
#include "tests/game/ui/screens_fixture.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"

namespace {

// Pictures of what must fit its frame (the level-up tip, a three-digit level) and of the special
// balls on the board, drawn by the software renderer in a real window (under Xvfb). They go to
// $TAPMERGE_SCREENS_DIR when set, else to the test's data folder.
TEST(ScreensScreenshots, LevelUpTipThreeDigitLevelAndSpecialBalls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  testing_support::GameHarness h(testing_support::windowOptions());
  ASSERT_TRUE(h.bootToPlay());
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) {
    h.frame();
    pictures.save(*render, name);
  };

  h.advance(10.0);
  auto& progress = h.service<game::IEntityManager>().GameEntityExcute();
  progress.Entity.GameLevel = 122;
  progress.EnterNextLevel();  // level 123: the discs show 123 and 124
  game::EventTipMessage tip("Level up, and diamonds with numbers no more than 64 will be cleared!");
  tip.TipStaus = game::EventTipMessage::Staus::EAutoKill;
  game::KorvexEx::Call(tip);
  h.advance(0.6);
  shot("level-up-tip");

  auto balls = h.board()->GetBoardBalls();
  ASSERT_GE(balls.size(), 2u);
  balls[0]->SwitchType(game::EBallType::EAma, false);
  balls[1]->SwitchType(game::EBallType::EPP, false);
  h.advance(3.0);
  shot("special-balls");
}

}  // namespace
