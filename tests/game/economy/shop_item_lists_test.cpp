/*
 * Checks the PayPal and Amazon shop lists that GameConst builds from the redeem client's
 * catalogue. A fixture opens a client with a small catalogue written by hand, and the tests read
 * the lists back by name, value and condition. The lists and the client's status are shared state
 * that no test object owns, so the fixture clears the lists at both ends and opens the status once
 * the catalogue is in place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "game/shell/config/game_const.hpp"
#include "tests/support/temp_folder.hpp"

using game::GameConst;
using game::RdmNS::RdmItem;

namespace {

std::vector<std::string> names(const std::vector<RdmItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.name);
  return out;
}

// Gives the item exactly one condition with `ads` as its value, so a copied condition shows its
// source: 10 can only come from g1, 4 only from the Amazon "AllAmount".
RdmItem item(const std::string& currency, const std::string& name, float value, int ads) {
  return RdmItem{currency, name, value, {{"show_ad_number", ads, "", ">="}}};
}

// A redeem client that is open with a catalogue of its own; nothing reaches a server.
struct OpenClient {
  OpenClient() {
    // Lists are kept once built, so those of an earlier test would hide this catalogue.
    GameConst::ResetShopItemLists();
    game::RdmNS::RdmSdkDef def;
    def.baseUrl = "http://127.0.0.1:9";
    def.bodyKey = "Dev0Key1Local234";
    def.dataFolder = folder.path().string();
    sdk = engine.createObject("FxSDK")->addComponent<game::RdmNS::RdmSdk>(def);
    game::RdmNS::RdmConfig config;
    config.isSuccess = true;
    game::RdmNS::CurrencyConfig pp;
    pp.currency = "PayPal";
    // x9 appears in none of the expected lists: a catalogue item outside the shop's names is left
    // out.
    pp.items = {item("PayPal", "g1", 5, 10), item("PayPal", "g3", 20, 30), item("PayPal", "x9", 1, 1)};
    game::RdmNS::CurrencyConfig am;
    am.currency = "Amazon";
    am.items = {item("Amazon", "AllAmount", 0, 4), item("Amazon", "g4", 50, 80)};
    config.currencyMap = {{"PayPal", pp}, {"Amazon", am}};
    sdk->rdmConfig = config;
    game::RdmNS::RdmSdk::rdmStatus = game::RdmNS::RdmStatus::RDM_OPEN;
  }
  ~OpenClient() {
    engine.shutdown();
    GameConst::ResetShopItemLists();
  }

  // Declared before the engine and so destroyed after it; the client's data folder outlives the
  // client.
  test_support::TempFolder folder;
  eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
  game::RdmNS::RdmSdk* sdk = nullptr;
};

TEST(ShopItemLists, TheWholeBalanceItemThenTheShopNamesInCatalogueOrder) {
  OpenClient client;
  const auto& may = GameConst::GetShopPPMayShowItems();
  EXPECT_EQ(names(may), (std::vector<std::string>{"AllAmount", "g1", "g3"}));
  EXPECT_EQ(names(GameConst::GetShopPPMustShowItems()), (std::vector<std::string>{"g1", "g3"}));
  // The whole-balance item is worth nothing yet and takes the first catalogue item's conditions.
  EXPECT_EQ(may[0].currency, "PayPal");
  EXPECT_EQ(may[0].value, 0.0f);
  ASSERT_EQ(may[0].conditions.size(), 1u);
  EXPECT_EQ(may[0].conditions[0].value, 10);
  // A catalogue item named "AllAmount" is a shop item too.
  EXPECT_EQ(names(GameConst::GetShopAMMustShowItems()), (std::vector<std::string>{"AllAmount", "g4"}));
  // The first "AllAmount" is the one put in front of the list, the second comes from the
  // catalogue; they are not merged.
  EXPECT_EQ(names(GameConst::GetShopAMMayShowItems()), (std::vector<std::string>{"AllAmount", "AllAmount", "g4"}));
}

TEST(ShopItemLists, BuiltOnceAndKeptWhenTheCatalogueChanges) {
  OpenClient client;
  EXPECT_EQ(GameConst::GetShopPPMustShowItems().size(), 2u);
  client.sdk->rdmConfig->currencyMap[0].second.items.push_back(item("PayPal", "g2", 10, 20));
  // This list is first asked for after g2 came in, yet it lacks g2: reading the must-show list
  // above built both.
  EXPECT_EQ(names(GameConst::GetShopPPMayShowItems()), (std::vector<std::string>{"AllAmount", "g1", "g3"}));
  EXPECT_EQ(GameConst::GetShopPPMustShowItems().size(), 2u);
}

TEST(ShopItemLists, AskedWhileTheClientIsClosedTheListsWaitForTheCatalogue) {
  OpenClient client;
  game::RdmNS::RdmSdk::rdmStatus = game::RdmNS::RdmStatus::RDM_CLOSE;
  // A list asked for while closed must not be kept, or the reopened client below would still show
  // this one item.
  EXPECT_EQ(names(GameConst::GetShopPPMayShowItems()), (std::vector<std::string>{"AllAmount"}));
  EXPECT_TRUE(GameConst::GetShopPPMustShowItems().empty());
  game::RdmNS::RdmSdk::rdmStatus = game::RdmNS::RdmStatus::RDM_OPEN;
  EXPECT_EQ(names(GameConst::GetShopPPMayShowItems()), (std::vector<std::string>{"AllAmount", "g1", "g3"}));
}

TEST(ShopItemLists, AWholeBalanceItemForAnAmount) {
  OpenClient client;
  const RdmItem all = GameConst::CreateRedeemAllItemInfo("Amazon", 12.5f);
  EXPECT_EQ(all.name, "AllAmount");
  EXPECT_EQ(all.currency, "Amazon");
  EXPECT_EQ(all.value, 12.5f);
  ASSERT_EQ(all.conditions.size(), 1u);
  // The 4 comes from the first Amazon catalogue item; the amount of 12.5 does not affect the
  // condition.
  EXPECT_EQ(all.conditions[0].value, 4);
  game::RdmNS::RdmSdk::rdmStatus = game::RdmNS::RdmStatus::RDM_CLOSE;
  EXPECT_TRUE(GameConst::CreateRedeemAllItemInfo("Amazon", 1).conditions.empty()) << "no catalogue while closed";
}

}  // namespace
