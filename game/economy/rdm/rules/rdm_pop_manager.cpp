#include "game/economy/rdm/rules/rdm_pop_manager.hpp"

#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rules/config_parser.hpp"

namespace game::RdmNS {

std::unique_ptr<RdmPopManager> RdmPopManager::Build(const RdmConfig& config, const RuleContext& context,
                                                    std::string& reason) {
  auto root = std::make_unique<RdmPopManager>();
  try {
    for (auto& [key, currency] : config.currencyMap) {
      RdmBase::Log("add CurrencyPopManager " + key);
      CurrencyPopManager m;
      m.currencyConfig = currency;
      auto cash = ConfigParser::ParseCashRule(currency.currency, currency.cashRule, context);
      if (!cash) throw RuleBuildError("the cash rule \"" + currency.cashRule.name + "\" of " + key + " is unknown");
      if (cash->param.empty()) throw RuleBuildError("the cash rule of " + key + " has no tier that reads");
      m.cashRuleManager = std::move(cash);
      for (auto& rule : currency.popRules)
        if (auto made = ConfigParser::ParsePopRule(rule, context)) m.eventPopManagers[rule.eventName] = std::move(made);
      root->popManagers.emplace(key, std::move(m));
    }
  } catch (const RuleBuildError& e) {
    reason = e.what();
    return nullptr;
  }
  return root;
}

CanShowResult RdmPopManager::CanShow(const std::string& currency, const std::string& eventName) {
  auto it = popManagers.find(currency);
  if (it == popManagers.end()) return CanShowResult::Fail("not find this currency " + currency);
  CurrencyPopManager& m = it->second;
  const ValueLimit limit = m.cashRuleManager->GetNextValueLimit();
  auto rule = m.eventPopManagers.find(eventName);
  if (rule == m.eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
  return rule->second->CanShowAndCount(currency, m.currencyConfig.isFloat, limit);
}

}  // namespace game::RdmNS
