#pragma once
#include "game/economy/rdm/can_show_result.hpp"

namespace eng {
class Random;
}

namespace game::RdmNS {

enum class CashRuleManagerType { Unknow = 0, CostTotalCashRule = 1, RandCostTotalCashRule = 2 };
const char* toString(CashRuleManagerType t);

// The bounds a cash rule puts on the next amount of its currency.
struct ValueLimit {
  CashRuleManagerType cashRuleManagerType = CashRuleManagerType::Unknow;
  float minLimit = 0;
  float maxLimit = 0;
};

// How an event rule's amount is drawn; a value of 0 or less blocks the offer.
class CoinRule {
 public:
  virtual ~CoinRule() = default;
  virtual float GetValue(const ValueLimit& limit) = 0;
  virtual CoinRuleType GetCoinRuleType() const = 0;
};

// Uniform between the limits, both included.
class RandCoinRule final : public CoinRule {
 public:
  explicit RandCoinRule(eng::Random& random) : random_(random) {}
  float GetValue(const ValueLimit& limit) override;
  CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Rand; }

 private:
  eng::Random& random_;
};

// Always the same amount; under a whole-balance cash rule only while it stays below the tier's
// maximum.
class FixedCoinRule final : public CoinRule {
 public:
  explicit FixedCoinRule(float fixedValue) : fixedValue(fixedValue) {}
  float GetValue(const ValueLimit& limit) override;
  CoinRuleType GetCoinRuleType() const override { return CoinRuleType::Fixed; }
  float fixedValue;
};

}  // namespace game::RdmNS
