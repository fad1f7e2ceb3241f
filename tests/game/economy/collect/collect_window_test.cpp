// The collect popups in a real window, with the desktop's simulated advertisements: a tapped PayPal
// ball opens its popup, the advertisement plays and the balance rises. Pictures of both popups,
// the completion notice and the rating prompt go to $TAPMERGE_SCREENS_DIR when set (the docs'
// pictures), else to the test's data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rate/ui_rate.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/screenshots.hpp"

namespace {

TEST(CollectWindow, APayPalBallOpensItsPopupTheAdvertisementPlaysAndTheBalanceRises) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  economy_test::ServiceRig rig(/*fake=*/false, std::nullopt, /*window=*/true);
  auto& h = *rig.harness;
  ASSERT_TRUE(rig.boot());
  auto& fx = h.service<game::IFX>();
  ASSERT_TRUE(h.runUntil([&] { return fx.FxReady(); }, 60 * 10)) << "the simulated SDK attributes, the client opens";
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) {
    h.frames(20);  // the popups' tweens settle
    pictures.save(*render, name);
  };

  // A PayPal ball on the board, tapped as a finger would.
  auto& board = *h.board();
  board.StopAllLoops();
  game::Ball* pp = game::Ball::CreateInstance(h.service<game::IPoolController>());
  pp->SetData(game::EBallType::EPP, 0, game::EBallStaus::EInBoard);
  pp->transform().setParent(board.Container(), false);
  pp->transform().setPosition({0, -6.5f, 0});
  pp->SwitchStaus(game::EBallStaus::EInBoard);
  rig.advance(1.0);
  h.clearEvents();
  h.tapWorld(pp->CenterPos());
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCollectPP"); }, 120));
  auto panels = rig.raised<game::FXPanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].EventName, "FreePP");
  rig.advance(3.2);  // the no-thanks button has come
  shot("collect-pp");

  const float before = game::RdmNS::RdmApi::GetCash("PayPal");
  ASSERT_TRUE(h.pressInPanel("UIRdmCollectPP", "Panel/StateAd/BtnCollect"));
  auto overlayOpen = [&] { return h.isOpen("UIAdOverlay"); };
  ASSERT_TRUE(h.runUntil(overlayOpen, 600));
  shot("collect-advertisement");
  ASSERT_TRUE(h.runUntil([&] { return game::RdmNS::RdmApi::GetCash("PayPal") > before; }, 60 * 10))
      << "the video paid";
  if (overlayOpen()) h.pressUI("Layer30/UIAdOverlay/Card/BtnClose");
  ASSERT_TRUE(h.runUntil([&] { return !overlayOpen() && !h.isOpen("UIRdmCollectPP"); }, 240));
  auto money = rig.raised<game::FXMoney>();
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0].Currency, "PayPal");
  EXPECT_FLOAT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), before + panels[0].Value);

  // The Amazon popup of a free offer.
  fx.SendEvent("Amazon", "LevelAM");
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCollectAM"); }, 60));
  rig.advance(3.0);  // the top layer's dollar blast of the last gain has died away
  shot("collect-am");
  ASSERT_TRUE(h.pressInPanel("UIRdmCollectAM", "Panel/StateFree/BtnClaim"));
  ASSERT_TRUE(h.runUntil([&] { return !h.isOpen("UIRdmCollectAM"); }, 60));

  // Past the first gift card: the completion notice.
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 5.5f);
  fx.SendEvent("PayPal", "LevelPP");
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCollectPP"); }, 60));
  ASSERT_TRUE(h.pressInPanel("UIRdmCollectPP", "Panel/StateFree/BtnClaim"));
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCompletePP"); }, 60));
  rig.advance(3.0);
  shot("complete-pp");
  ASSERT_TRUE(h.pressInPanel("UIRdmCompletePP", "Panel/BtnReturn"));
  ASSERT_TRUE(h.runUntil([&] { return !h.isOpen("UIRdmCompletePP"); }, 60));

  // The rating prompt with four stars chosen.
  h.service<game::IUI>().OpenUIAsync<game::UIRate>().forget("rating prompt");
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRate"); }, 60));
  ASSERT_TRUE(h.pressInPanel("UIRate", "Panel/Stars/Star4"));
  shot("rate");
}

}  // namespace
