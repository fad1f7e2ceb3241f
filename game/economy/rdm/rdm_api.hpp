#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/init_info.hpp"
#include "game/economy/rdm/rdm_callback_manager.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace eng {
class Component;
}

namespace game::RdmNS {

// The game's only way into the redeem client. Balances are readable in every state; catalogue
// reads answer nothing and offer decisions fail with a reason until the client is open.
class RdmApi {
 public:
  static void Init(InitInfo info, std::function<void(const RdmConfig&)> success,
                   std::function<void(const std::string&)> fail);
  static RdmStatus GetRdmStatus();
  // Decides an offer for the cash event and advances the event rule's counters.
  static CanShowResult ShowCollectWithEvent(const std::string& currency, const std::string& eventName);
  // Credits a decided offer (the random part too, for a random coin rule) and saves.
  static void CollectCash(const CanShowResult& result);
  static void AddCashWithType(CoinRuleType type, const std::string& currency, float amount);
  // False, and nothing changes, when the amount is more than the balance.
  static bool SubCash(const std::string& currency, float amount);
  static float GetCash(const std::string& currency);
  static std::int32_t GetDayActive();
  static void SetLevel(std::int32_t level);
  static std::int32_t GetLevel();
  static void SetTollgate(std::int32_t tollgate);
  static std::int32_t GetTollgate();
  static void IncShowAdNumber();
  static std::int32_t GetShowAdNumber();
  static std::optional<std::vector<std::string>> GetAllCurrency();
  static std::optional<std::vector<RdmItem>> GetAllItems(const std::string& currency);
  static std::optional<RdmItem> GetRdmItemByIndex(const std::string& currency, std::size_t index);
  // A cash-out of the item: exactly one of the callbacks answers, also when the client is not open
  // (kRdmNotOpen), another cash-out is on its way (kRdmBusy) or the balance does not cover the item
  // (kRdmBalanceTooLow); the last three are refused before anything is sent.
  static void SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                               ReviewSuccessDelegate success, ReviewFailDelegate fail);
  // A cash-out of the whole balance of the currency: the same request as SendReviewByItem, for the
  // item "AllAmount" worth the balance at the time of asking, so an accepted reply debits what was
  // sent and nothing credited meanwhile. No balance (or a negative one) is refused at once
  // (kRdmBalanceTooLow), like every refusal of SendReviewByItem, before anything is sent.
  static void SendReviewWithAllAmount(const std::string& email, const std::string& account,
                                      const std::string& currency, ReviewSuccessDelegate success,
                                      ReviewFailDelegate fail);
  static constexpr const char* kAllAmountItem = "AllAmount";
  // The server's time in Unix seconds.
  static void GetTimestampFromNetwork(eng::Component& mono, std::function<void(std::int32_t)> success,
                                      std::function<void(std::int64_t, const std::string&)> fail);
  // The time reply's body: its "timestamp" in Unix milliseconds, as whole seconds; none when the
  // body does not read or the seconds do not fit 32 bits.
  static std::optional<std::int32_t> ReadTimeReply(const std::string& text);
};

}  // namespace game::RdmNS
