#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/economy/records/shop_entity.hpp"

namespace economy_test {

// An order of `item` put straight into the shop's record, at the stage its tick counts and
// advertisement counts describe, as the redeem flow would have left it.
inline std::shared_ptr<game::RedeemData> putOrder(game::ShopEntityExecute& shop, const std::string& currency,
                                                  const std::string& item, std::int64_t condi, std::int64_t active,
                                                  std::int64_t disappear, int condiAds, int activeAds, float amount = 0) {
  auto r = std::make_shared<game::RedeemData>();
  r->ItemName = item;
  r->ExchangeTicksCondi = condi;
  r->ExchangeTicksActiveOrder = active;
  r->ExchangeTicksDiapper = disappear;
  r->AdNumber_Condi = condiAds;
  r->AdNumberFastter = activeAds;
  r->RedeemCashAmount = amount;
  shop.Entity.redeemDatas[game::ShopEntityExecute::GetKey(currency, item)] = r;
  return r;
}

}  // namespace economy_test
