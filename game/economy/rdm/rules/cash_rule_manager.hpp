#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/economy/rdm/rules/coin_rule.hpp"

namespace game::RdmNS {

class RdmAchievementManager;

// One tier of a cash rule: from a judge value of `minAmount` on, amounts lie in [randMin, randMax].
struct CostTotalParam {
  float minAmount = 0;
  float randMin = 0;
  float randMax = 0;
};

class CashRuleManager {
 public:
  virtual ~CashRuleManager() = default;
  virtual ValueLimit GetNextValueLimit() = 0;
};

// Picks the tier by how much the player holds: the first tier whose next tier starts above the
// judge value, else the last (the first tier's own minimum is never compared).
class BaseCostTotalCashRule : public CashRuleManager {
 public:
  // `param` must not be empty.
  BaseCostTotalCashRule(std::string currency, std::vector<CostTotalParam> param, const RdmAchievementManager& store)
      : currency(std::move(currency)), param(std::move(param)), store_(store) {}
  ValueLimit GetNextValueLimit() override;
  virtual CashRuleManagerType GetCashRuleManagerType() const = 0;
  virtual float GetJudgeValue() const = 0;

  std::string currency;
  std::vector<CostTotalParam> param;

 protected:
  const RdmAchievementManager& store_;
};

// Judged by the whole balance.
class CostTotalCashRule final : public BaseCostTotalCashRule {
 public:
  using BaseCostTotalCashRule::BaseCostTotalCashRule;
  CashRuleManagerType GetCashRuleManagerType() const override { return CashRuleManagerType::CostTotalCashRule; }
  float GetJudgeValue() const override;
};

// Judged by the part of the balance that random coin rules gave.
class RandCostTotalCashRule final : public BaseCostTotalCashRule {
 public:
  using BaseCostTotalCashRule::BaseCostTotalCashRule;
  CashRuleManagerType GetCashRuleManagerType() const override { return CashRuleManagerType::RandCostTotalCashRule; }
  float GetJudgeValue() const override;
};

}  // namespace game::RdmNS
