/*
 * Turns the limits of a cash rule into the amount of one offer, drawn at random or fixed. A fixed
 * amount that the limits refuse comes back as -1, which the event rule reads as a blocked offer.
 */
#include "game/economy/rdm/rules/coin_rule.hpp"

#include "engine/core/random.hpp"

namespace game::RdmNS {

const char* toString(CashRuleManagerType t) {
  switch (t) {
    case CashRuleManagerType::CostTotalCashRule: return "CostTotalCashRule";
    case CashRuleManagerType::RandCostTotalCashRule: return "RandCostTotalCashRule";
    case CashRuleManagerType::Unknow: break;
  }
  return "Unknow";
}

float RandCoinRule::GetValue(const ValueLimit& limit) { return random_.range(limit.minLimit, limit.maxLimit); }

float FixedCoinRule::GetValue(const ValueLimit& limit) {
  switch (limit.cashRuleManagerType) {
    case CashRuleManagerType::RandCostTotalCashRule: return fixedValue;
    // The comparison is strict: with maxLimit 5, a fixed 4.99 is offered and a fixed 5 gives -1.
    case CashRuleManagerType::CostTotalCashRule: return fixedValue < limit.maxLimit ? fixedValue : -1.0f;
    case CashRuleManagerType::Unknow: break;
  }
  return -1.0f;
}

}  // namespace game::RdmNS
