// The cash shops in a real window with the desktop's simulated advertisements and the loopback
// redeem server: from a collected PayPal offer the completion notice opens the shop, a gift card
// is cashed out to a typed e-mail and the shop shows the order. Pictures of both shops, a cash-out
// screen, the account screen and a waiting screen go to $TAPMERGE_SCREENS_DIR when set (the docs'
// pictures), else to the test's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/standalone_input_module.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/client_rig.hpp"
#include "tests/game/economy/loopback_redeem.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"
#include "tools/redeem_server/redeem_server.hpp"

namespace {

constexpr const char* kContent = "Panel/ScrollView/Viewport/Content/";

TEST(ShopWindow, ACashOutFromThePayPalShopReachesTheServerAndTheOrderShows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  redeem::RedeemServer server(economy_test::loopbackServerDefinition());
  server.start();
  auto o = testing_support::windowOptions();
  o.settings = economy_test::loopbackSettings(server.baseUrl());
  testing_support::GameHarness h(o);
  ASSERT_TRUE(h.bootToFirstGame());
  auto& fx = h.service<game::IFX>();
  ASSERT_TRUE(h.runUntil([&] { return fx.FxReady(); }, 60 * 10)) << "the simulated SDK attributes, the client opens";
  ASSERT_TRUE(h.runUntil([&] { return game::TimeUtil::ServerTimeData()->succeeded(); }, 60 * 10));
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) {
    h.frames(30);  // the panels' tweens settle
    pictures.save(*render, name);
  };
  auto& entities = h.service<game::IEntityManager>();
  auto& global = entities.Get<game::RdmGlobalEntityExcute>();
  auto& ui = h.service<game::IUI>();

  // A free PayPal offer collected with the balance past the first gift card: the notice comes.
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 5.5f);
  global.AddTick();
  fx.SendEvent("PayPal", "LevelPP");
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCollectPP"); }, 120));
  h.frames(20);
  ASSERT_TRUE(h.pressInPanel("UIRdmCollectPP", "Panel/StateFree/BtnClaim"));
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCompletePP"); }, 240));
  h.frames(30);
  ASSERT_TRUE(h.pressInPanel("UIRdmCompletePP", "Panel/BtnOk"));
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmShopPP"); }, 240)) << "the notice opens the PayPal shop";
  shot("shop-pp");

  // The first gift card: no account yet, so the account screen comes first.
  ASSERT_TRUE(h.pressInPanel("UIRdmShopPP", std::string(kContent) + "ItemShop_g1/StateNormal/BtnRedeem"));
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCashoutPP"); }, 120));
  shot("cashout-pp");
  ASSERT_TRUE(h.pressInPanel("UIRdmCashoutPP", "Panel/BtnCashout"));
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmAccountPP"); }, 120));
  auto* module = h.engine().find("EventSystem")->getComponent<eng::ui::StandaloneInputModule>();
  ASSERT_NE(module, nullptr);
  for (const char* field : {"Panel/InputAccount", "Panel/InputEmail"}) {
    h.pressInPanel("UIRdmAccountPP", field);
    module->textInput().type("player@example.com");
    h.frames(2);
  }
  shot("account-pp");
  ASSERT_TRUE(h.pressInPanel("UIRdmAccountPP", "Panel/BtnSure"));
  ASSERT_TRUE(h.runUntil([&] { return !h.isOpen("UIRdmAccountPP"); }, 120));
  ASSERT_EQ(global.PPEmail().value_or(""), "player@example.com");

  ASSERT_TRUE(h.pressInPanel("UIRdmCashoutPP", "Panel/BtnCashout"));
  ASSERT_TRUE(h.runUntil([&] { return !h.isOpen("UIRdmCashoutPP"); }, 60 * 10)) << "the server answered";
  auto reviews = server.reviews();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].itemName, "g1");
  EXPECT_EQ(reviews[0].email, "player@example.com");
  auto order = entities.Get<game::ShopEntityExecute>().GetRedeem("PayPal", "g1");
  ASSERT_TRUE(order);
  EXPECT_EQ(order->GetRedeemState(), game::ERedeemState::EAdCondi);
  EXPECT_TRUE(h.panelActive("UIRdmShopPP", std::string(kContent) + "ItemShop_g1/StateAdCondi"));
  h.advance(3.0);  // the toast has gone
  shot("shop-pp-order");
  ui.CloseUI("UIRdmShopPP", {});

  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "Amazon", 12.0f);
  ui.OpenUI("UIRdmShopAM", nullptr, {});
  shot("shop-am");
  ui.CloseUI("UIRdmShopAM", {});

  global.TryWalletPpPreFinishTimeStamp(game::TimeUtil::ServerTimeData()->TimeStamp() + 86400 - 725);
  ui.OpenUI("UIRdmWalletPrePP", nullptr, {});
  shot("wallet-pp");
  ui.CloseUI("UIRdmWalletPrePP", {});
  h.frames(2);
}

}  // namespace
