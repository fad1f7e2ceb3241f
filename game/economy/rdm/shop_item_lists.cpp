// The shop item lists of GameConst: built from the redeem client's catalogue, so they are
// defined on its floor while the constants stay with the shell.
#include <algorithm>
#include <map>
#include <string_view>

#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {
namespace {

struct ShopItemLists {
  std::vector<RdmNS::RdmItem> may;
  std::vector<RdmNS::RdmItem> must;
};

std::map<std::string, ShopItemLists>& builtLists() {
  static std::map<std::string, ShopItemLists> lists;
  return lists;
}

// The same names serve both currencies.
constexpr std::string_view kShopItemNames[] = {"AllAmount", "g1", "g2", "g3", "g4"};

const ShopItemLists& listsOf(const std::string& currency) {
  auto& lists = builtLists();
  if (auto it = lists.find(currency); it != lists.end()) return it->second;
  ShopItemLists built;
  built.may.push_back(GameConst::CreateRedeemAllItemInfo(currency, 0));
  auto items = RdmNS::RdmApi::GetAllItems(currency);
  if (items) {
    for (const auto& item : *items) {
      if (std::find(std::begin(kShopItemNames), std::end(kShopItemNames), item.name) == std::end(kShopItemNames)) continue;
      built.may.push_back(item);
      built.must.push_back(item);
    }
  }
  // Asked before the redeem client opened, the lists lack the catalogue: they are not kept, so a
  // later ask once it is open gets the items.
  if (!items) {
    static std::map<std::string, ShopItemLists> unopened;
    return unopened[currency] = std::move(built);
  }
  return lists.emplace(currency, std::move(built)).first->second;
}

}  // namespace

const std::vector<RdmNS::RdmItem>& GameConst::GetShopPPMayShowItems() { return listsOf(CURRENCY_PP).may; }
const std::vector<RdmNS::RdmItem>& GameConst::GetShopPPMustShowItems() { return listsOf(CURRENCY_PP).must; }
const std::vector<RdmNS::RdmItem>& GameConst::GetShopAMMayShowItems() { return listsOf(CURRENCY_AM).may; }
const std::vector<RdmNS::RdmItem>& GameConst::GetShopAMMustShowItems() { return listsOf(CURRENCY_AM).must; }

RdmNS::RdmItem GameConst::CreateRedeemAllItemInfo(const std::string& currency, float amount) {
  RdmNS::RdmItem item;
  item.currency = currency;
  item.value = amount;
  item.name = RdmItemNameAll;
  if (auto first = RdmNS::RdmApi::GetRdmItemByIndex(currency, 0)) item.conditions = first->conditions;
  return item;
}

void GameConst::ResetShopItemLists() { builtLists().clear(); }

}  // namespace game
