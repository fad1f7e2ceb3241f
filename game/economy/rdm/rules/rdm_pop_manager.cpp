/*
 * Builds the rule objects of each configured currency once, then routes every offer request to the
 * matching event rule. CanShow finds the currency, takes the present limits from its cash rule and
 * hands them to the event's rule, which decides and counts. A request that fails before that point
 * leaves the event counters as they were.
 */
#include "game/economy/rdm/rules/rdm_pop_manager.hpp"

#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rules/config_parser.hpp"

namespace game::RdmNS {

namespace {

// The rules of one currency, all or nothing: half a rule set would offer what the server never meant.
void buildCurrency(const std::string& key, CurrencyPopManager& m, const RuleContext& context) {
  // This refers to the configuration held in m, so Build has to fill currencyConfig before
  // calling.
  const CurrencyConfig& currency = m.currencyConfig;
  auto cash = ConfigParser::ParseCashRule(currency.currency, currency.cashRule, context);
  if (!cash) throw RuleBuildError("the cash rule \"" + currency.cashRule.name + "\" of " + key + " is unknown");
  if (cash->param.empty()) throw RuleBuildError("the cash rule of " + key + " has no tier that reads");
  // Rules collect in a local map, so a throw halfway leaves m untouched. When two rules share an
  // event name the later one replaces the earlier, and a rule of unknown kind leaves no entry.
  std::map<std::string, std::unique_ptr<EventPopManager>> events;
  for (auto& rule : currency.popRules)
    if (auto made = ConfigParser::ParsePopRule(rule, context)) events[rule.eventName] = std::move(made);
  m.eventPopManagers = std::move(events);
  // closed() tests this pointer, so it is set last, once nothing more can fail to build.
  m.cashRuleManager = std::move(cash);
}

}  // namespace

std::unique_ptr<RdmPopManager> RdmPopManager::Build(const RdmConfig& config, const RuleContext& context) {
  auto root = std::make_unique<RdmPopManager>();
  for (auto& [key, currency] : config.currencyMap) {
    RdmBase::Log("add CurrencyPopManager " + key);
    CurrencyPopManager m;
    m.currencyConfig = currency;
    try {
      buildCurrency(key, m, context);
    } catch (const RuleBuildError& e) {
      m.closedReason = e.what();
      RdmBase::Warn("the rules of " + key + " cannot be built, so it makes no offers: " + m.closedReason);
    }
    // A closed currency is stored as well, so CanShow answers kClosedReason for it and not that
    // the currency is missing.
    root->popManagers.emplace(key, std::move(m));
  }
  return root;
}

CanShowResult RdmPopManager::CanShow(const std::string& currency, const std::string& eventName) {
  auto it = popManagers.find(currency);
  if (it == popManagers.end()) return CanShowResult::Fail("not find this currency " + currency);
  CurrencyPopManager& m = it->second;
  if (m.closed()) return CanShowResult::Fail(kClosedReason);
  const ValueLimit limit = m.cashRuleManager->GetNextValueLimit();
  auto rule = m.eventPopManagers.find(eventName);
  if (rule == m.eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
  return rule->second->CanShowAndCount(currency, m.currencyConfig.isFloat, limit);
}

}  // namespace game::RdmNS
