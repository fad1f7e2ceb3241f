/*
 * Chooses the range for the next cash amount from how much the player already holds. The
 * subclasses differ only in the balance they supply as the judge value.
 */
#include "game/economy/rdm/rules/cash_rule_manager.hpp"

#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_base.hpp"

namespace game::RdmNS {

ValueLimit BaseCostTotalCashRule::GetNextValueLimit() {
  // Also keeps `size() - 1` below from wrapping around.
  if (param.empty()) return {};
  const float judge = GetJudgeValue();
  std::size_t chosen = param.size() - 1;
  // Tiers must be in ascending order. With minimums 0, 50 and 80, a judge value of 60 picks the
  // second tier, exactly 50 does too, and 90 keeps the last.
  for (std::size_t i = 0; i + 1 < param.size(); ++i) {
    if (param[i + 1].minAmount > judge) {
      chosen = i;
      break;
    }
  }
  const CostTotalParam& tier = param[chosen];
  RdmBase::Log(std::string("pick ") + toString(GetCashRuleManagerType()) + " params amount:" +
               RdmBase::FloatToStirng(tier.minAmount) + "[" + RdmBase::FloatToStirng(tier.randMin) + "," +
               RdmBase::FloatToStirng(tier.randMax) + "]");
  return {GetCashRuleManagerType(), tier.randMin, tier.randMax};
}

float CostTotalCashRule::GetJudgeValue() const {
  const float j = store_.GetCash(currency);
  RdmBase::Log("getting judge value total:" + RdmBase::FloatToStirng(j));
  return j;
}

float RandCostTotalCashRule::GetJudgeValue() const {
  const float j = store_.GetRandCash(currency);
  RdmBase::Log("getting judge value only rand:" + RdmBase::FloatToStirng(j));
  return j;
}

}  // namespace game::RdmNS
