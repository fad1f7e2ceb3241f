// The diamond shop in a real window, drawn by the software renderer: a page of gift cards with a
// submitted order beside an offered card. Its picture goes to $TAPMERGE_SCREENS_DIR when set,
// else to the test's data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/render_system.hpp"
#include "engine/ui/input_field.hpp"
#include "game/economy/diamond/item_diamond_to_real.hpp"
#include "game/economy/diamond/ui_rdm_shop_diamond.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"
#include "tests/support/screenshots.hpp"

namespace {

TEST(DiamondShopWindow, APageOfGiftCardsDraws) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server (DISPLAY unset)";
  economy_test::ServiceRig rig(true, std::nullopt, true);
  ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
  auto& h = *rig.harness;
  h.setServerTime(1767261600);
  auto& entities = h.service<game::IEntityManager>();
  entities.Get<game::RdmGlobalEntityExcute>().SetDiamondShopTutorial();
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "Diamond", 2600);
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 12.5f);
  h.service<game::IUI>().OpenUI(game::UIRdmShopDiamond::kClassName, nullptr, {});
  rig.advance(1.5);
  auto* e = h.service<game::IUI>().GetUI(game::UIRdmShopDiamond::kClassName);
  ASSERT_NE(e, nullptr);
  game::ItemDiamondToReal* first = nullptr;
  for (auto* c : e->host->gameObject().getComponentsInChildren<game::ItemDiamondToReal>(false))
    if (c->ItemIndex == 3) first = c;
  ASSERT_NE(first, nullptr);
  first->TxtUserId->setText("player_1");
  first->OnRedeemClick();
  rig.frame();
  ASSERT_EQ(first->CurState(), game::ERedeemState::EAdCondi);
  rig.advance(1.0);

  auto* render = eng::RenderSystem::find(rig.engine());
  ASSERT_NE(render, nullptr);
  testing_support::Screenshots(h.dataFolder(), "screen-").save(*render, "diamond-shop");
}

}  // namespace
