#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/rdm/rules/cash_rule_manager.hpp"
#include "game/economy/rdm/rules/event_pop_manager.hpp"
#include "game/economy/rdm/rules/rule_context.hpp"

namespace game::RdmNS {

// A rule of the configuration that cannot be made into a working rule object.
class RuleBuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes rule objects out of the configuration's rule texts.
struct ConfigParser {
  // Null for a rule kind this client does not know (the rule is skipped). Throws RuleBuildError
  // for a parameter that is not an integer (or a negative interval or cool-down).
  static std::unique_ptr<BaseEventPopManager> ParsePopRule(const PopRule& rule, const RuleContext& context);
  // "fixed_coin" with its amount; any other name draws at random. Throws RuleBuildError for a
  // fixed amount that is not a number.
  static std::unique_ptr<CoinRule> ParseCoinRule(const PopRule& rule, const RuleContext& context);
  // Null for a cash rule kind this client does not know. Tiers that do not read as three numbers
  // are skipped with a log line.
  static std::unique_ptr<BaseCostTotalCashRule> ParseCashRule(const std::string& currency, const CashRule& rule,
                                                              const RuleContext& context);
};

}  // namespace game::RdmNS
