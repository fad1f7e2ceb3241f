// The balances shown on the lottery screen and the shops carry their currency's coin: the very
// picture the reward bar shows for that balance.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"

namespace {

using BalanceCoins = economy_test::ShopRig;

TEST_F(BalanceCoins, EachBalanceShowsTheCoinOfItsCurrencyAsTheRewardBarDoes) {
  // A path that matches nothing yields null, so a missing icon fails an assert below rather than
  // crashing the run.
  auto iconAt = [&](const std::string& path) -> eng::ui::Image* {
    auto* o = rig.engine().find("UIRoot/" + path);
    return o ? o->getComponent<eng::ui::Image>() : nullptr;
  };
  const std::string bar = "Layer0/UIGame/RdmBtns/";
  auto* paypal = iconAt(bar + "BtnPP/icon");
  auto* amazon = iconAt(bar + "BtnDa/icon");
  ASSERT_TRUE(paypal && amazon && paypal->sprite() && amazon->sprite());
  // Were the two coins one picture, the comparisons below would pass whichever currency a screen
  // showed.
  ASSERT_NE(paypal->sprite(), amazon->sprite());
  struct Case {
    const char* panel;
    const char* label;
    eng::ui::Image* asOnTheBar;
  };
  // The label path alone does not tell the shops apart: UIRdmShopPP and UIRdmShopAM share
  // Panel/Top/LablePP/icon and differ only in the coin expected there.
  const Case cases[] = {
      {"UIRdmLotto", "Top/PayPal/icon", paypal},
      {"UIRdmLotto", "Top/Amazon/icon", amazon},
      {"UIRdmShopPP", "Panel/Top/LablePP/icon", paypal},
      {"UIRdmShopAM", "Panel/Top/LablePP/icon", amazon},
      {"UIRdmShopDiamond", "Content/Top/LablePP/icon", paypal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + c.label);
    open(c.panel);
    auto* icon = iconAt(h().panelPath(c.panel) + "/" + c.label);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite(), c.asOnTheBar->sprite());
    EXPECT_EQ(icon->color(), c.asOnTheBar->color()) << "untinted, as on the bar";
    // The panel is closed and a frame run before the next case, so one case's panel is not left
    // open under the next.
    close(c.panel);
    rig.frame();
  }
}

}  // namespace
