#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/economy/rdm/can_show_result.hpp"

namespace game::RdmNS {

// The player's balances and reward counters in the redeem client's store. Balances are kept per
// currency, whole and random part; a currency name that is not letters and digits is never made
// into a key, and a balance never goes below zero.
class RdmAchievementManager {
 public:
  static constexpr const char* ACTIVE_DAY = "active_day";
  static constexpr const char* LAST_DATE = "last_date";
  static constexpr const char* CASH_AMOUNT = "cash_amount";
  static constexpr const char* RAND_CASH_AMOUNT = "rand_cash_amount";
  static constexpr const char* SHOW_AD_NUMBER = "show_ad_number";
  static constexpr const char* REVIEW_IDS = "review_ids";
  static constexpr const char* CP_LEVEL = "cp_level";
  static constexpr const char* CP_TOLLGATE = "cp_tollgate";
  static constexpr const char* OPEN_TIMES = "open_times";

  float GetCash(const std::string& currency) const;
  float GetRandCash(const std::string& currency) const;
  RdmAchievementManager& AddCash(const CanShowResult& result);
  RdmAchievementManager& AddCashWithType(CoinRuleType type, const std::string& currency, float amount);
  // False, and nothing changes, when the amount is more than the balance (or not a number).
  bool SubCash(const std::string& currency, float amount);
  // The debit of a cash-out the server has already paid: it always happens, but takes the balance
  // no lower than zero when the balance fell while the request was on its way.
  void SubCashPaid(const std::string& currency, float amount);
  void ClearCash(const std::string& currency);

  std::int32_t GetOpenTimes() const;
  void IncOpenTimes();
  void SetLevel(std::int32_t level);
  std::int32_t GetLevel() const;
  void SetTollgate(std::int32_t tollgate);
  std::int32_t GetTollgate() const;
  std::int32_t GetActiveDay() const;
  // Counts the local date "yyyy-MM-dd" as an active day when it differs from the last one counted.
  void ActiveDay(const std::string& date);
  void IncShowAdNumber();
  std::int32_t GetShowAdNumber() const;
  RdmAchievementManager& SaveReviewID(const std::string& id);
  std::vector<std::pair<std::string, std::string>> GetAllAchievement() const;
  void Save();

 private:
  static bool usableCurrency(const std::string& currency);
};

}  // namespace game::RdmNS
