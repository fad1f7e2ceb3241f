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

// The rule objects of one currency.
struct CurrencyPopManager {
  CurrencyConfig currencyConfig;
  std::map<std::string, std::unique_ptr<EventPopManager>> eventPopManagers;
  std::unique_ptr<CashRuleManager> cashRuleManager;
};

// The decision root: built from the configuration when the client opens, it answers for every
// cash event whether an offer may show and how much it is worth.
class RdmPopManager {
 public:
  // Every rule object of the configuration. None, with the reason, when one cannot be built: a
  // rule parameter that does not read, or a currency without a usable cash rule (an unknown kind,
  // or no tier that reads). A client cannot open on rules it does not have.
  static std::unique_ptr<RdmPopManager> Build(const RdmConfig& config, const RuleContext& context, std::string& reason);

  CanShowResult CanShow(const std::string& currency, const std::string& eventName);

  std::map<std::string, CurrencyPopManager> popManagers;
};

}  // namespace game::RdmNS
