#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

enum class ERedeemState { ENormal = 0, EActiveOrder = 1, EAdCondi = 2, EWaitDes = 3 };

// One submitted redeem order with its Unix-second deadlines and advertisement counters. Orders
// are shared, never copied: the shop executor, the coordinator and the shop screens hold the same
// objects, and only the shop executor saves them.
struct RedeemData {
  static constexpr std::int64_t kCondiSeconds = 86400;      // to meet the advertisement condition
  static constexpr std::int64_t kActiveSeconds = 259200;    // one active period
  static constexpr std::int64_t kDeliverySeconds = 1296000;  // the delivery wait
  static constexpr std::int32_t kActiveAdNumber = 80;        // active-period ads before delivery

  std::string ItemName;
  std::int64_t ExchangeTicksActiveOrder = 0;  // end of the active period; 0 = not active
  std::int64_t ExchangeTicksDiapper = 0;      // end of the delivery wait; 0 = not waiting
  std::int64_t ExchangeTicksCondi = 0;        // until when the condition may be met
  std::int32_t AdNumber_Condi = 0;
  std::int32_t AdNumberFastter = 0;
  float RedeemCashAmount = 0;

  // Follows from which deadlines are set, not from whether they have passed.
  ERedeemState GetRedeemState() const {
    if (ExchangeTicksDiapper > 0) return ERedeemState::EWaitDes;
    if (ExchangeTicksActiveOrder > 0) return ERedeemState::EActiveOrder;
    if (ExchangeTicksCondi <= 0) return ERedeemState::ENormal;
    return ERedeemState::EAdCondi;
  }
  // The delivery wait is over at `now` (server time).
  bool Delivered(std::int64_t now) const { return ExchangeTicksDiapper > 0 && now >= ExchangeTicksDiapper; }

  static constexpr auto serialFields() {
    using eng::serial::field;
    using R = RedeemData;
    return eng::serial::fields(field("ItemName", &R::ItemName),
                               field("ExchangeTicksActiveOrder", &R::ExchangeTicksActiveOrder),
                               field("ExchangeTicksDiapper", &R::ExchangeTicksDiapper),
                               field("ExchangeTicksCondi", &R::ExchangeTicksCondi),
                               field("AdNumber_Condi", &R::AdNumber_Condi), field("AdNumberFastter", &R::AdNumberFastter),
                               field("RedeemCashAmount", &R::RedeemCashAmount));
  }
};

// The submitted redeem orders, keyed currency + "_" + item name ("PayPal_g1", "Amazon_AllAmount").
struct ShopEntity : BaseEntity {
  static constexpr const char* kName = "ShopEntity";

  std::int32_t Coupon = 0;
  std::map<std::string, std::shared_ptr<RedeemData>> redeemDatas;

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("Coupon", &ShopEntity::Coupon), field("redeemDatas", &ShopEntity::redeemDatas),
                               BaseEntity::serialFields());
  }
};

// The shop record's executor. "now" is server time in Unix seconds.
class ShopEntityExecute final : public BaseEntityExcute<ShopEntity> {
 public:
  static constexpr std::int32_t kNoAdNumber = 2147483647;

  static std::string GetKey(const std::string& currency, const std::string& itemName);
  // The stored order, or null.
  std::shared_ptr<RedeemData> GetRedeem(const std::string& currency, const std::string& itemName) const;
  // An order still in progress: stored, its condition not missed and its delivery wait not over.
  // Such an order blocks a new cash-out of its item.
  bool IsPending(const std::string& currency, const std::string& itemName, std::int64_t now) const;
  // An order whose delivery wait is over. A cash order stays stored once delivered, so its item
  // is not cashed out again in that shop.
  bool IsDelivered(const std::string& currency, const std::string& itemName, std::int64_t now) const;
  // Stores the order under its item's key and saves. A pending order of the same item is kept
  // and the new one refused (false, logged): callers check IsPending before they send a cash-out.
  bool AddRedeem(const std::string& currency, std::shared_ptr<RedeemData> redeemData, std::int64_t now);
  // Saves also when nothing was removed.
  void RemoveRedeem(const std::string& currency, const std::string& itemName);
  // Counters and the active and delivery deadlines back to 0; the condition deadline is kept.
  // Nothing (and no save) for a missing order.
  void ResetRedeem(const std::string& currency, const std::string& itemName);
  // Each sets one deadline of a stored order and saves; nothing for a missing order.
  void UpdateActiveOrderTime(const std::string& currency, const std::string& itemName, std::int64_t time);
  void UpdateCondiTime(const std::string& currency, const std::string& itemName, std::int64_t time);
  void UpdateDisappearTime(const std::string& currency, const std::string& itemName, std::int64_t time);
  // A new active period ending at `timestamp`, counted from 0 again.
  void ResetActiveOrderState(const std::string& currency, const std::string& itemName, std::int64_t timestamp);
  // Applies a missed deadline to the stored order, in memory (the caller saves): an order that
  // missed its advertisement condition is removed, an active order past its period gets a new
  // one. The same whoever looks (a shop row or the coordinator). True when it changed something.
  bool ApplyDeadlines(const std::string& currency, const std::string& itemName, std::int64_t now);
  bool IsRedeem(const std::string& currency, const std::string& itemName) const;
  // The advertisements the order of that key needs ("show_ad_number" of its catalogue item);
  // kNoAdNumber when the item or condition is unknown. Needs the redeem client open.
  std::int32_t GetAdNumber(const std::string& key) const;
  bool IsExitsAdTask() const;
  // Some catalogue item of PayPal or Amazon is affordable and has no order with an active deadline
  // (a delivered order keeps its own).
  bool IsCanCashout() const { return UpdateCanCashout(); }
  bool UpdateCanCashout() const;
  void AddCoupon(std::int32_t num);
  // Memory only.
  bool UseCoupon(std::int32_t num);
  void CheckAdTickReset(std::int64_t) {}

 private:
  static void setTime(RedeemData& r, std::int64_t RedeemData::*field, std::int64_t time) { r.*field = time; }
  void update(const std::string& currency, const std::string& itemName, std::int64_t RedeemData::*field,
              std::int64_t time);
};

}  // namespace game
