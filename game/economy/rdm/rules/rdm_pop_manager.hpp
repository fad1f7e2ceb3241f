#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/rdm/rules/cash_rule_manager.hpp"
#include "game/economy/rdm/rules/event_pop_manager.hpp"
#include "game/economy/rdm/rules/rule_context.hpp"

namespace game::RdmNS {

// The rule objects of one currency. A currency whose rules cannot be built keeps no rule objects,
// only why: it makes no offers, and the other currencies go on.
struct CurrencyPopManager {
  CurrencyConfig currencyConfig;
  std::map<std::string, std::unique_ptr<EventPopManager>> eventPopManagers;
  std::unique_ptr<CashRuleManager> cashRuleManager;
  std::string closedReason;
  bool closed() const { return !cashRuleManager; }
};

// The decision root: built from the configuration when the client opens, it answers for every
// cash event whether an offer may show and how much it is worth.
class RdmPopManager {
 public:
  // Every rule object of the configuration. A currency with a rule that cannot be built (a rule
  // parameter that does not read, or no usable cash rule: an unknown kind, or no tier that reads)
  // is closed, with the reason logged and kept; its decisions answer kClosedReason.
  static std::unique_ptr<RdmPopManager> Build(const RdmConfig& config, const RuleContext& context);

  static constexpr const char* kClosedReason = "did not pass the rule";

  CanShowResult CanShow(const std::string& currency, const std::string& eventName);

  std::map<std::string, CurrencyPopManager> popManagers;
};

}  // namespace game::RdmNS
