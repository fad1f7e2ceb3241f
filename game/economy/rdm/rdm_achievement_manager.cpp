/*
 * Keeps the player's cash per currency in RdmStore, together with a few progress counters such as
 * levels, active days and advertisements shown. Each currency has two balances: the total, and the
 * part that was added under the Rand rule. Adding raises the total and, for Rand amounts, the
 * second balance too; the subtracting and clearing methods change both. The cash methods work in
 * whole cents and first check that the currency name can form a store key. Nothing is cached here,
 * so every getter reads the store.
 */
#include "game/economy/rdm/rdm_achievement_manager.hpp"

#include <cmath>

#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/rdm/rdm_store.hpp"

namespace game::RdmNS {
namespace {
std::string cashKey(const std::string& currency) { return std::string(RdmAchievementManager::CASH_AMOUNT) + "_" + currency; }
std::string randKey(const std::string& currency) {
  return std::string(RdmAchievementManager::RAND_CASH_AMOUNT) + "_" + currency;
}
// Balances are kept in whole cents, so that float sums never drift from the amounts shown.
float plus(float balance, float amount) { return FromCents(ToCents(balance) + ToCents(amount)); }
// Stops at zero instead of going negative: 3.00 less 5.00 is 300 - 500 = -200 cents, which gives
// 0.
float minusAtLeastZero(float balance, float amount) {
  const std::int64_t left = ToCents(balance) - ToCents(amount);
  return left < 0 ? 0.0f : FromCents(left);
}
}  // namespace

// The guard of the methods that write cash, which warns on a bad name. The getters test the name
// themselves and return 0 without a warning.
bool RdmAchievementManager::usableCurrency(const std::string& currency) {
  if (isStoreKeyName(currency)) return true;
  RdmBase::Warn("currency \"" + currency + "\" is not made of letters and digits; no balance kept for it");
  return false;
}

float RdmAchievementManager::GetCash(const std::string& currency) const {
  return isStoreKeyName(currency) ? RdmStore::GetFloat(cashKey(currency), 0) : 0.0f;
}

float RdmAchievementManager::GetRandCash(const std::string& currency) const {
  return isStoreKeyName(currency) ? RdmStore::GetFloat(randKey(currency), 0) : 0.0f;
}

RdmAchievementManager& RdmAchievementManager::AddCash(const CanShowResult& result) {
  return AddCashWithType(result.coinRuleType, result.currency, result.value);
}

RdmAchievementManager& RdmAchievementManager::AddCashWithType(CoinRuleType type, const std::string& currency,
                                                              float amount) {
  if (!usableCurrency(currency)) return *this;
  RdmStore::SetFloat(cashKey(currency), plus(GetCash(currency), amount));
  // Used for the log line alone; the store is written under the same condition below.
  const float randAdd = type == CoinRuleType::Rand ? amount : 0.0f;
  if (type == CoinRuleType::Rand) RdmStore::SetFloat(randKey(currency), plus(GetRandCash(currency), amount));
  RdmBase::Log(std::string("adding cash type:") + toString(type) + " total add:" + RdmBase::FloatToStirng(amount) +
               " now:" + RdmBase::FloatToStirng(GetCash(currency)) + " rand add:" + RdmBase::FloatToStirng(randAdd) +
               " now:" + RdmBase::FloatToStirng(GetRandCash(currency)));
  return *this;
}

bool RdmAchievementManager::SubCash(const std::string& currency, float amount) {
  if (!usableCurrency(currency)) return false;
  const float balance = GetCash(currency);
  // ToCents turns NaN and infinity into 0 cents, which a balance of zero or more would afford, so
  // such amounts are refused before the comparison.
  if (!std::isfinite(amount) || !Affords(balance, amount)) {
    RdmBase::Warn("subtraction of " + RdmBase::FloatToStirng(amount) + " " + currency + " refused: the balance is " +
                  RdmBase::FloatToStirng(balance));
    return false;
  }
  RdmStore::SetFloat(cashKey(currency), FromCents(ToCents(balance) - ToCents(amount)));
  // The Rand part may be smaller than the amount taken, so it is clamped: a total of 10.00 with a
  // Rand part of 3.00, less 5.00, leaves 5.00 and 0.
  RdmStore::SetFloat(randKey(currency), minusAtLeastZero(GetRandCash(currency), amount));
  return true;
}

// Unlike SubCash, a balance that is too small does not stop this one: it warns, then takes what is
// there.
void RdmAchievementManager::SubCashPaid(const std::string& currency, float amount) {
  if (!usableCurrency(currency)) return;
  const float balance = GetCash(currency);
  if (!Affords(balance, amount))
    RdmBase::Warn("a paid cash-out of " + RdmBase::FloatToStirng(amount) + " " + currency + " meets a balance of " +
                  RdmBase::FloatToStirng(balance) + "; the balance stops at 0");
  RdmStore::SetFloat(cashKey(currency), minusAtLeastZero(balance, amount));
  RdmStore::SetFloat(randKey(currency), minusAtLeastZero(GetRandCash(currency), amount));
}

void RdmAchievementManager::ClearCash(const std::string& currency) {
  if (!usableCurrency(currency)) return;
  RdmStore::SetFloat(cashKey(currency), 0);
  RdmStore::SetFloat(randKey(currency), 0);
}

std::int32_t RdmAchievementManager::GetOpenTimes() const { return RdmStore::GetInt(OPEN_TIMES, 0); }
void RdmAchievementManager::IncOpenTimes() { RdmStore::AddInt(OPEN_TIMES, 1); }
void RdmAchievementManager::SetLevel(std::int32_t level) { RdmStore::SetInt(CP_LEVEL, level); }
std::int32_t RdmAchievementManager::GetLevel() const { return RdmStore::GetInt(CP_LEVEL, 0); }
void RdmAchievementManager::SetTollgate(std::int32_t tollgate) { RdmStore::SetInt(CP_TOLLGATE, tollgate); }
std::int32_t RdmAchievementManager::GetTollgate() const { return RdmStore::GetInt(CP_TOLLGATE, 0); }
std::int32_t RdmAchievementManager::GetActiveDay() const { return RdmStore::GetInt(ACTIVE_DAY, 0); }

// Counts a day whenever the date differs from the last one stored, without comparing which is
// later: dates A, A, B, A give counts 1, 1, 2, 3.
void RdmAchievementManager::ActiveDay(const std::string& date) {
  if (GetActiveDay() == 0) {
    RdmStore::SetInt(ACTIVE_DAY, 1);
  } else if (date != RdmStore::GetString(LAST_DATE, "0000-00-00")) {
    RdmStore::AddInt(ACTIVE_DAY, 1);
  } else {
    // The same date again changes nothing, so the write and the save are skipped.
    return;
  }
  RdmStore::SetString(LAST_DATE, date);
  RdmStore::Save();
}

void RdmAchievementManager::IncShowAdNumber() { RdmStore::AddInt(SHOW_AD_NUMBER, 1); }
std::int32_t RdmAchievementManager::GetShowAdNumber() const { return RdmStore::GetInt(SHOW_AD_NUMBER, 0); }

// The comma goes before the id, the first one included, and repeated ids are kept, so a reader of
// the list must allow for both.
RdmAchievementManager& RdmAchievementManager::SaveReviewID(const std::string& id) {
  RdmStore::SetString(REVIEW_IDS, RdmStore::GetString(REVIEW_IDS, "") + "," + id);
  return *this;
}

std::vector<std::pair<std::string, std::string>> RdmAchievementManager::GetAllAchievement() const {
  return RdmStore::GetAll();
}

// ActiveDay saves by itself; after the other writing methods here, the caller asks for the save.
void RdmAchievementManager::Save() { RdmStore::Save(); }

}  // namespace game::RdmNS
