// Pictures of the reward bar, the fly-gift screen and the trophy gift screen as a player sees
// them: the software renderer in a real window (under Xvfb), the fake SDK and the loopback redeem
// server. They go to $TAPMERGE_SCREENS_DIR when set, else to the test's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/render_system.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/board/rdm/ui_game_main_rdm_btns.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/gift/ui_rdm_fly_gift.hpp"
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/economy/loopback_redeem.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/screenshots.hpp"
#include "tests/support/window_options.hpp"

namespace {

TEST(RdmScreenshots, TheRewardBarTheFlyGiftAndTheTrophyGifts) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  auto fake = std::make_shared<eng::native::FakeJavaBridge>();
  economy_test::ScopedJavaBridge bridge(fake);
  redeem::RedeemServer server(economy_test::loopbackServerDefinition());
  server.start();
  fake->setString("getStaticInfo", economy_test::kStaticInfo);
  fake->setBool("hasReward", true);
  auto o = testing_support::windowOptions();
  o.settings = economy_test::loopbackSettings(server.baseUrl());
  testing_support::GameHarness h(o);
  auto frame = [&](double dt = 1.0 / 60.0) {
    h.frame(dt);
    auto& http = eng::HttpClient::of(h.engine());
    for (int guard = 0; http.activeCount() > 0 && guard < 2000; ++guard) {
      http.wait(std::chrono::milliseconds(20));
      h.frame(0);
    }
  };
  ASSERT_TRUE(h.bootToFirstGame());
  frame();
  fake->send("setAttributionInfo", economy_test::kAttribution);
  frame();
  frame();
  auto& global = h.service<game::IEntityManager>().Get<game::RdmGlobalEntityExcute>();
  global.SetPPShopTutorial();
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 3.2f);
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "Amazon", 1.75f);

  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) {
    frame();
    pictures.save(*render, name);
  };

  // Past the first game's two minutes of real time (long frames: the game's own time is capped
  // per frame, so the board does not fill up meanwhile).
  while (h.engine().time().realtime < 121) frame(2.0);
  game::KorvexEx::Call(game::FXMoney("PayPal", 0));
  for (int i = 0; i < 60; ++i) frame();
  shot("reward-bar");

  // The boxes while their amounts can still be read.
  h.service<game::IUI>().OpenUI(game::UIRdmFlyGift::kClassName, nullptr, {});
  for (int i = 0; i < 20; ++i) frame();
  shot("fly-gift");
  ASSERT_TRUE(h.pressInPanel("UIRdmFlyGift", "Panel/go_BtnReturn"));
  frame();

  h.service<game::IUI>().OpenUI(game::UIRdmTrophyPP::kClassName, nullptr, {});
  for (int i = 0; i < 5; ++i) frame();
  auto* page = h.engine().find("UIRoot/" + h.panelPath(game::UIRdmTrophyPP::kClassName));
  auto* trophy = dynamic_cast<game::UIRdmTrophyPP*>(page->getComponent<fw::BehaviourHost>()->behaviour());
  ASSERT_NE(trophy, nullptr);
  trophy->OnGiftClick(1);
  trophy->OnGiftClick(4);
  for (int i = 0; i < 3; ++i) frame();
  h.service<game::IUI>().CloseUI("UIRdmCollectPP", {});
  for (int i = 0; i < 5; ++i) frame();
  shot("trophy-gifts");
}

}  // namespace
