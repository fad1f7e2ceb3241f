// The multiplier popup in a real window, with the desktop's simulated advertisements: opened by
// name with a free offer, its wheel spins, a press stops it and the offer is paid times the
// multiplier. Pictures of the spinning and the stopped wheel go to $TAPMERGE_SCREENS_DIR when set,
// else to the test's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/multiplier/base_ui_rdm_lottery.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/services/ui/ui.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/screenshots.hpp"

namespace {

TEST(MultiplierWindow, AFreeOfferSpinsStopsAndPaysTimesTheMultiplier) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  economy_test::ServiceRig rig(/*fake=*/false, std::nullopt, /*window=*/true);
  auto& h = *rig.harness;
  ASSERT_TRUE(rig.boot());
  auto& fx = h.service<game::IFX>();
  ASSERT_TRUE(h.runUntil([&] { return fx.FxReady(); }, 60 * 10));
  auto* render = eng::RenderSystem::find(h.engine());
  ASSERT_NE(render, nullptr);
  const testing_support::Screenshots pictures(h.dataFolder(), "screen-");
  auto shot = [&](const char* name) { pictures.save(*render, name); };

  h.clearEvents();
  fx.SendEvent("PayPal", "LevelPP");
  ASSERT_TRUE(h.runUntil([&] { return h.isOpen("UIRdmCollectPP"); }, 60));
  auto panels = rig.raised<game::FXPanel>();
  ASSERT_EQ(panels.size(), 1u);
  auto& ui = h.service<game::IUI>();
  ui.CloseUI("UIRdmCollectPP", {});
  rig.advance(0.5);
  ui.OpenUI<game::UIRdmLotteryDD>(fw::Args::of(panels[0]));
  rig.advance(1.5);
  shot("multiplier-spinning");

  const float before = game::RdmNS::RdmApi::GetCash("PayPal");
  ASSERT_TRUE(h.pressInPanel("UIRdmLotteryDD", game::BaseUIRdmLottery::kBtnFreeCollect));
  ASSERT_TRUE(h.runUntil([&] { return h.logContains("Lottery Stop"); }, 60 * 10));
  rig.advance(0.5);
  shot("multiplier-stopped");
  ASSERT_TRUE(h.runUntil([&] { return !h.isOpen("UIRdmLotteryDD"); }, 120));
  const float gained = game::RdmNS::RdmApi::GetCash("PayPal") - before;
  EXPECT_GE(gained, panels[0].Value * 1.1f - 1e-4f);
  EXPECT_LE(gained, panels[0].Value * 1.3f + 1e-4f);
}

}  // namespace
