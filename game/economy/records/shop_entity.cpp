#include "game/economy/records/shop_entity.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

using RdmNS::RdmApi;

std::string ShopEntityExecute::GetKey(const std::string& currency, const std::string& itemName) {
  return currency + "_" + itemName;
}

std::shared_ptr<RedeemData> ShopEntityExecute::GetRedeem(const std::string& currency, const std::string& itemName) const {
  auto it = Entity.redeemDatas.find(GetKey(currency, itemName));
  return it == Entity.redeemDatas.end() ? nullptr : it->second;
}

bool ShopEntityExecute::IsPending(const std::string& currency, const std::string& itemName, std::int64_t now) const {
  auto r = GetRedeem(currency, itemName);
  if (!r) return false;
  switch (r->GetRedeemState()) {
    case ERedeemState::ENormal:
      return false;
    case ERedeemState::EAdCondi:
      return r->ExchangeTicksCondi >= now;
    case ERedeemState::EActiveOrder:
      return true;
    case ERedeemState::EWaitDes:
      return now < r->ExchangeTicksDiapper;
  }
  return true;
}

bool ShopEntityExecute::IsDelivered(const std::string& currency, const std::string& itemName, std::int64_t now) const {
  auto r = GetRedeem(currency, itemName);
  return r && r->Delivered(now);
}

bool ShopEntityExecute::AddRedeem(const std::string& currency, std::shared_ptr<RedeemData> redeemData, std::int64_t now) {
  if (!redeemData) return false;
  if (IsPending(currency, redeemData->ItemName, now)) {
    eng::Log::error("ShopEntity: an order of {} is still pending; the new one is refused",
                    GetKey(currency, redeemData->ItemName));
    return false;
  }
  Entity.redeemDatas[GetKey(currency, redeemData->ItemName)] = std::move(redeemData);
  UpdateEntity();
  return true;
}

void ShopEntityExecute::RemoveRedeem(const std::string& currency, const std::string& itemName) {
  Entity.redeemDatas.erase(GetKey(currency, itemName));
  UpdateEntity();
}

void ShopEntityExecute::ResetRedeem(const std::string& currency, const std::string& itemName) {
  auto r = GetRedeem(currency, itemName);
  if (!r) return;
  r->AdNumber_Condi = 0;
  r->AdNumberFastter = 0;
  r->ExchangeTicksActiveOrder = 0;
  r->ExchangeTicksDiapper = 0;
  UpdateEntity();
}

void ShopEntityExecute::update(const std::string& currency, const std::string& itemName,
                               std::int64_t RedeemData::*field, std::int64_t time) {
  auto r = GetRedeem(currency, itemName);
  if (!r) return;
  setTime(*r, field, time);
  UpdateEntity();
}

void ShopEntityExecute::UpdateActiveOrderTime(const std::string& c, const std::string& i, std::int64_t t) {
  update(c, i, &RedeemData::ExchangeTicksActiveOrder, t);
}
void ShopEntityExecute::UpdateCondiTime(const std::string& c, const std::string& i, std::int64_t t) {
  update(c, i, &RedeemData::ExchangeTicksCondi, t);
}
void ShopEntityExecute::UpdateDisappearTime(const std::string& c, const std::string& i, std::int64_t t) {
  update(c, i, &RedeemData::ExchangeTicksDiapper, t);
}

void ShopEntityExecute::ResetActiveOrderState(const std::string& currency, const std::string& itemName,
                                              std::int64_t timestamp) {
  auto r = GetRedeem(currency, itemName);
  if (!r) return;
  r->ExchangeTicksActiveOrder = timestamp;
  r->AdNumberFastter = 0;
  UpdateEntity();
}

bool ShopEntityExecute::ApplyDeadlines(const std::string& currency, const std::string& itemName, std::int64_t now) {
  auto r = GetRedeem(currency, itemName);
  if (!r) return false;
  switch (r->GetRedeemState()) {
    case ERedeemState::EAdCondi:
      if (r->ExchangeTicksCondi >= now) return false;
      Entity.redeemDatas.erase(GetKey(currency, itemName));
      return true;
    case ERedeemState::EActiveOrder:
      if (r->ExchangeTicksActiveOrder >= now) return false;
      r->ExchangeTicksActiveOrder = now + RedeemData::kActiveSeconds;
      r->AdNumberFastter = 0;
      return true;
    default:
      return false;
  }
}

bool ShopEntityExecute::IsRedeem(const std::string& currency, const std::string& itemName) const {
  auto r = GetRedeem(currency, itemName);
  return r && r->ExchangeTicksActiveOrder > 0;
}

std::int32_t ShopEntityExecute::GetAdNumber(const std::string& key) const {
  std::string currency;
  if (key.find("PayPal") != std::string::npos)
    currency = "PayPal";
  else if (key.find("Amazon") != std::string::npos)
    currency = "Amazon";
  else
    return kNoAdNumber;
  auto items = RdmApi::GetAllItems(currency);
  if (!items) return kNoAdNumber;
  for (const auto& item : *items) {
    if (GetKey(item.currency, item.name) != key) continue;
    for (const auto& c : item.conditions)
      if (c.name == "show_ad_number") return c.value;
    return kNoAdNumber;
  }
  return kNoAdNumber;
}

bool ShopEntityExecute::IsExitsAdTask() const {
  for (const auto& [key, order] : Entity.redeemDatas)
    if (order && order->AdNumber_Condi < GetAdNumber(key)) return true;
  return false;
}

bool ShopEntityExecute::UpdateCanCashout() const {
  for (const char* currency : {"PayPal", "Amazon"}) {
    auto items = RdmApi::GetAllItems(currency);
    if (!items) continue;
    const float balance = RdmApi::GetCash(currency);
    for (const auto& item : *items)
      if (Affords(balance, item.value) && !IsRedeem(currency, item.name)) return true;
  }
  return false;
}

void ShopEntityExecute::AddCoupon(std::int32_t num) {
  const std::int64_t v = static_cast<std::int64_t>(Entity.Coupon) + num;
  Entity.Coupon = static_cast<std::int32_t>(
      std::max<std::int64_t>(std::numeric_limits<std::int32_t>::min(),
                             std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), v)));
  UpdateEntity();
}

bool ShopEntityExecute::UseCoupon(std::int32_t num) {
  if (Entity.Coupon < num) return false;
  Entity.Coupon -= num;
  return true;
}

}  // namespace game
