#pragma once
#include <string>

namespace game::RdmNS {

enum class PickCondition { ad = 0, direct = 1, doubleRule = 2, nopop = 3 };
enum class CoinRuleType { Rand = 0, Fixed = 1, Unknow = 2 };

const char* toString(PickCondition p);
const char* toString(CoinRuleType t);

// The redeem client's answer for one cash event: whether an offer may show, why not, how it is
// collected and what it is worth.
struct CanShowResult {
  std::string currency;
  bool isFloat = false;
  bool canShow = false;
  std::string reason;
  PickCondition pickCondition = PickCondition::direct;
  CoinRuleType coinRuleType = CoinRuleType::Unknow;
  float value = 0;

  // A currency that is not fractional gets whole units: the value is rounded down.
  static CanShowResult Success(std::string currency, bool isFloat, PickCondition pick, CoinRuleType coinRule,
                               float value);
  static CanShowResult Fail(std::string reason);
};

}  // namespace game::RdmNS
