/*
 * Builds the two kinds of offer answer and names their enum values as text. The returns after the
 * switches cover numbers outside the enums.
 */
#include "game/economy/rdm/can_show_result.hpp"

#include <cmath>

namespace game::RdmNS {

const char* toString(PickCondition p) {
  switch (p) {
    case PickCondition::ad: return "ad";
    case PickCondition::direct: return "direct";
    case PickCondition::doubleRule: return "doubleRule";
    case PickCondition::nopop: return "nopop";
  }
  return "ad";
}

const char* toString(CoinRuleType t) {
  switch (t) {
    case CoinRuleType::Rand: return "Rand";
    case CoinRuleType::Fixed: return "Fixed";
    case CoinRuleType::Unknow: return "Unknow";
  }
  return "Unknow";
}

CanShowResult CanShowResult::Success(std::string currency, bool isFloat, PickCondition pick, CoinRuleType coinRule,
                                     float value) {
  CanShowResult r;
  r.currency = std::move(currency);
  r.isFloat = isFloat;
  r.canShow = true;
  r.pickCondition = pick;
  r.coinRuleType = coinRule;
  // Without fractions 2.7 becomes 2.
  r.value = isFloat ? value : std::floor(value);
  return r;
}

// The other fields keep their defaults, including a pickCondition of direct, so canShow has to be
// read first.
CanShowResult CanShowResult::Fail(std::string reason) {
  CanShowResult r;
  r.reason = std::move(reason);
  return r;
}

}  // namespace game::RdmNS
