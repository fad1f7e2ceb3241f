/*
 * Turns the text rules of the configuration into the objects that decide offers. An event rule
 * gets its amount source from ParseCoinRule and its own number from integerParam, while a cash
 * rule gets a list of tiers read from comma-separated text. Unknown kinds give null and unreadable
 * event parameters throw, so the caller can tell a rule to skip from a currency to close. A bad
 * tier only drops itself, which means a cash rule can come back with no tiers at all.
 */
#include "game/economy/rdm/rules/config_parser.hpp"

#include "game/economy/json/number_text.hpp"
#include "game/economy/rdm/rdm_base.hpp"

namespace game::RdmNS {
namespace {

std::int32_t integerParam(const PopRule& rule, bool nonNegative) {
  auto v = parseInvariantInt(rule.param);
  if (!v) throw RuleBuildError("the param \"" + rule.param + "\" of event " + rule.eventName + " is not an integer");
  if (nonNegative && *v < 0)
    throw RuleBuildError("the param \"" + rule.param + "\" of event " + rule.eventName + " is negative");
  return *v;
}

// Keeps empty parts, so the result has at least one element: "1,,3" and "1,2," both give three
// parts, and an empty text gives one empty part.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::unique_ptr<CoinRule> ConfigParser::ParseCoinRule(const PopRule& rule, const RuleContext& context) {
  if (rule.coinRuleName == "fixed_coin") {
    // The amount is read like every other amount of the configuration, whatever the device's language.
    auto v = parseInvariantFloat(rule.coinNum);
    if (!v) throw RuleBuildError("the coin_num \"" + rule.coinNum + "\" of event " + rule.eventName + " is not a number");
    return std::make_unique<FixedCoinRule>(*v);
  }
  return std::make_unique<RandCoinRule>(*context.random);
}

std::unique_ptr<BaseEventPopManager> ConfigParser::ParsePopRule(const PopRule& rule, const RuleContext& context) {
  // Both arguments can throw and their evaluation order is unspecified, so when amount and param
  // are both bad, the error may name either one.
  if (rule.name == "event_with_interval")
    return std::make_unique<EventWithInterval>(rule, ParseCoinRule(rule, context), integerParam(rule, true));
  if (rule.name == "event_with_cooldown")
    return std::make_unique<EventWithCoolDown>(rule, ParseCoinRule(rule, context), integerParam(rule, true), *context.clock);
  if (rule.name == "event_with_rate")
    return std::make_unique<EventWithRate>(rule, ParseCoinRule(rule, context), integerParam(rule, false), *context.random);
  return nullptr;
}

std::unique_ptr<BaseCostTotalCashRule> ConfigParser::ParseCashRule(const std::string& currency, const CashRule& rule,
                                                                   const RuleContext& context) {
  // Checking the kind first keeps the tiers of an unknown rule from being parsed and logged, and
  // leaves only two kinds for the end of the method.
  if (rule.name != "cost_total" && rule.name != "rand_cost_total") return nullptr;
  std::vector<CostTotalParam> tiers;
  for (auto& text : rule.rules) {
    auto parts = splitAtCommas(text);
    std::optional<float> a, b, c;
    // The three reads form one statement joined by commas, so all of them depend on the size
    // check. With two or four parts a, b and c stay empty and the tier is skipped below.
    if (parts.size() == 3) a = parseInvariantFloat(parts[0]), b = parseInvariantFloat(parts[1]), c = parseInvariantFloat(parts[2]);
    if (!a || !b || !c) {
      RdmBase::Log("parse the cash rule with exception: not three numbers " + text);
      continue;
    }
    tiers.push_back({*a, *b, *c});
  }
  if (rule.name == "cost_total") return std::make_unique<CostTotalCashRule>(currency, std::move(tiers), *context.achievements);
  return std::make_unique<RandCostTotalCashRule>(currency, std::move(tiers), *context.achievements);
}

}  // namespace game::RdmNS
