#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/lottery/screens/ui_explanation.hpp"
#include "game/lottery/screens/ui_past_draw.hpp"
#include "tests/game/lottery/lottery_screens_fixture.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"

namespace {

using lottery_testing::at;

// The game in a real window with the lottery's fakes bound, the balances set and the server's
// time answered at 20:42:07 with the draws caught up. The fakes outlive the game that holds them.
struct WindowedLottery {
  screens_testing::FakeAD ad;
  lottery_testing::FakeFX fx;
  testing_support::GameHarness h{testing_support::windowOptions()};

  bool boot() {
    if (!h.bootToPlay()) return false;
    h.core().container().bindInstance<game::IAD>(ad);
    fx.cash["PayPal"] = 12.5f;
    fx.cash["Amazon"] = 3.2f;
    h.core().container().bindInstance<game::IFX>(fx);
    lottery_testing::LotteryScreens::serverAnswers(h, at(20, 42, 7));
    static_cast<game::LottoController&>(h.service<game::ILotto>()).OnTimeTick();
    return true;
  }
};

// The lottery in a real window (under Xvfb), drawn by the software renderer: a bet placed by
// taps, a draw replayed in the drum, the result shown. The pictures go to $TAPMERGE_SCREENS_DIR
// when set, else to the test's data folder.
TEST(LotteryWindow, ABetADrawReplayedInTheDrumAndItsResult) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  WindowedLottery w;
  ASSERT_TRUE(w.boot());
  auto& h = w.h;
  auto& ui = h.service<game::IUI>();
  auto& lotto = h.service<game::IEntityManager>().Get<game::LottoEntityExecute>();
  lotto.SaveTutorialID(2);

  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-lotto-");
  auto shot = [&](const char* name) {
    h.frame();
    pictures.save(*render, name);
  };

  ASSERT_TRUE(game::UIRdmLotto::Open(ui));
  h.advance(1.0);
  ASSERT_TRUE(h.pressUI("Layer1/UIRdmLotto/Buttons/BtnBet"));
  h.advance(0.5);
  ASSERT_TRUE(ui.IsExistUI("UIPickNumbers", false));
  for (const char* n : {"7", "12", "25", "33", "48"}) ASSERT_TRUE(h.pressUI(std::string("Layer1/UIPickNumbers/Centre/Normal/") + n));
  h.advance(0.5);
  ASSERT_TRUE(h.pressUI("Layer1/UIPickNumbers/Centre/Lucky/19"));
  h.advance(0.3);
  shot("pick");
  ASSERT_TRUE(h.pressUI("Layer1/UIPickNumbers/BtnQuick"));  // Submit
  h.advance(0.5);
  ASSERT_EQ(lotto.UserLottos().size(), 1u);
  ASSERT_TRUE(h.pressUI("Layer1/UIRdmLotto/PopupRoot/GroupPanel/BtnUp"));
  h.advance(0.8);
  shot("lottery");
  ASSERT_TRUE(h.pressUI("Layer1/UIRdmLotto/PopupRoot/GroupPanel/BtnDown"));
  h.advance(0.8);

  // The 22:00 draw comes while the screen is open.
  lottery_testing::LotteryScreens::setNow(at(22, 0, 1));
  h.advance(1.5);
  ASSERT_TRUE(lotto.Given()) << "the 22:00 draw was settled for a replay";
  ASSERT_TRUE(h.service<game::IUI>().IsExistUI("UIRdmLotto", false));
  // Drawing every frame of the replay costs much in software: long frames of 0.1 s let the
  // physics take its six fixed steps between two drawings.
  auto runFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) h.frame(0.1);
  };
  runFor(14.0);
  shot("drum");
  for (int i = 0; i < 600 && !ui.IsExistUI("UIGetRewards", false); ++i) h.frame(0.1);
  ASSERT_TRUE(ui.IsExistUI("UIGetRewards", false)) << "the replay ends";
  h.advance(1.0);
  shot("result");
  ASSERT_TRUE(h.pressUI("Layer1/UIGetRewards/Panel/BtnOK"));
  h.advance(0.5);
  ASSERT_TRUE(h.pressUI("Layer1/UIRdmLotto/Buttons/BtnPastDraw"));
  h.advance(0.5);
  shot("past");
}

}  // namespace

namespace {

// The first visit's guide, step by step, as a player sees it.
TEST(LotteryWindow, TheFirstVisitGuide) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  WindowedLottery w;
  ASSERT_TRUE(w.boot());
  auto& h = w.h;
  auto& ui = h.service<game::IUI>();

  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-lotto-guide-");
  ASSERT_TRUE(game::UIRdmLotto::Open(ui));
  h.advance(1.0);
  for (int i = 0; i < 4; ++i) {
    h.frame();
    pictures.save(*render, std::to_string(i));
    EXPECT_TRUE(h.pressUI("Layer1/UIRdmLotto/GuideButton")) << i;
    h.advance(0.6);
  }
  // The picking screen opens asynchronously: give it frames rather than a fixed time.
  ASSERT_TRUE(h.runUntil([&] { return ui.IsExistUI("UIPickNumbers", false); }, 10 * 60)) << "the lottery guide's end bets";
  h.advance(0.5);
  for (int i = 0; i < 3; ++i) {
    h.frame();
    pictures.save(*render, "pick-" + std::to_string(i));
    EXPECT_TRUE(h.pressUI("Layer1/UIPickNumbers/GuideButton")) << i;
    h.advance(0.6);
  }
  EXPECT_FALSE(h.engine().find("UIRoot/Layer1/UIPickNumbers/Guide")->activeSelf());
}

}  // namespace

namespace {

// The rules card at rest and between two pages.
TEST(LotteryWindow, TheRulesPagesOnTheirCard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  testing_support::GameHarness h(testing_support::windowOptions());
  ASSERT_TRUE(h.bootToPlay());
  auto& ui = h.service<game::IUI>();
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-lotto-rules-");
  ui.OpenUI<game::UIExplanation>();
  h.advance(0.5);
  h.frame();
  pictures.save(*render, "page0");
  auto* e = ui.GetUI("UIExplanation");
  ASSERT_TRUE(e && e->host.get());
  auto* rules = e->host->behaviourAs<game::UIExplanation>();
  rules->Move(1).forget("rules page");
  h.advance(0.15);
  pictures.save(*render, "moving");
  h.advance(0.5);
  pictures.save(*render, "page1");
  EXPECT_EQ(rules->pageIndex(), 1);
}

}  // namespace
