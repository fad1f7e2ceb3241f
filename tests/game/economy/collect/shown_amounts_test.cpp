// Offers collected through their popups in the booted program: the balance is the sum of the
// amounts the popups showed, also when the drawn amounts had fractions of a cent.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tools/redeem_server/reward_config.hpp"

namespace {

using game::RdmNS::RdmApi;

constexpr const char* kPopup = "UIRdmCollectPP";

// The shipped configuration, except that PayPal's cash rule makes each draw one exact amount by
// the balance reached: $0.976, then $1.546, $3.716 and $1.026, which shown to the cent drift by
// two cents in all if they are paid as drawn.
std::string driftingConfig() {
  std::ifstream in(redeem::shippedRewardConfigPath());
  std::stringstream ss;
  ss << in.rdbuf();
  auto config = nlohmann::ordered_json::parse(ss.str());
  for (auto& c : config["data"]["mulit_currency"]) {
    if (c["currency"] != "PayPal") continue;
    c["cash_rule"]["params"] = nlohmann::ordered_json::array(
        {{{"param", "0,0.976,0.976"}}, {{"param", "0.5,1.546,1.546"}}, {{"param", "2,3.716,3.716"}},
         {{"param", "6,1.026,1.026"}}});
  }
  return config.dump();
}

struct ShownAmounts : ::testing::Test {
  economy_test::ServiceRig rig{true, driftingConfig()};
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    rig.fake().setBool("hasReward", true);
  }
  testing_support::GameHarness& h() { return *rig.harness; }
  void closeAll() {
    for (const char* s : {"UIRdmCompletePP", "UIRate", "Guide"})
      if (h().isOpen(s)) h().service<game::IUI>().CloseUI(s, {});
    rig.frame();
  }
};

TEST_F(ShownAmounts, TheBalanceIsTheSumOfTheAmountsShown) {
  std::int64_t shownCents = 0;
  for (const char* expected : {"$0.98", "$1.55", "$3.72", "$1.03"}) {
    SCOPED_TRACE(expected);
    h().clearEvents();
    h().service<game::IFX>().SendEvent("PayPal", "SignPP");
    rig.frame();
    rig.frame();
    auto panels = rig.raised<game::FXPanel>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].Value, game::RoundToCents(panels[0].Value)) << "announced in whole cents";
    ASSERT_TRUE(h().isOpen(kPopup));
    const std::string shown = h().panelText(kPopup, "Panel/TxtAmount");
    EXPECT_EQ(shown, expected);
    shownCents += game::ToCents(std::stod(shown.substr(1)));
    ASSERT_TRUE(h().pressInPanel(kPopup, "Panel/StateFree/BtnClaim"));
    rig.frame();
    ASSERT_FALSE(h().isOpen(kPopup));
    closeAll();
  }
  EXPECT_EQ(shownCents, 728);
  EXPECT_EQ(game::GameEx::FormatCash(RdmApi::GetCash("PayPal"), true), "$7.28");
  EXPECT_EQ(game::ToCents(RdmApi::GetCash("PayPal")), shownCents);
  EXPECT_EQ(RdmApi::GetCash("PayPal"), game::FromCents(728)) << "the stored balance is whole cents";
  // The balance as the PayPal shop shows it.
  h().service<game::IUI>().OpenUI("UIRdmShopPP", nullptr, {});
  rig.frame();
  rig.frame();
  EXPECT_EQ(h().panelText("UIRdmShopPP", "Panel/Top/LablePP/title"), "$7.28");
}

}  // namespace
