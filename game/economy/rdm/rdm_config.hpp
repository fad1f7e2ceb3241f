#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/economy/rdm/can_show_result.hpp"

namespace game::RdmNS {

struct RdmItemCondition {
  std::string name;  // "show_ad_number", "active_day", "cp_level", ...
  std::int32_t value = 0;
  std::string textId;
  std::string op;
};

// One redeemable catalogue item ("g1" ... "g4"), or the whole-balance item "AllAmount".
struct RdmItem {
  std::string currency;
  std::string name;
  float value = 0;
  std::vector<RdmItemCondition> conditions;
};

// A pop rule as the server sends it; its texts are read when the rule objects are built.
struct PopRule {
  std::string name;  // the rule kind: "event_with_rate", "event_with_interval", "event_with_cooldown"
  PickCondition pickCondition = PickCondition::ad;
  std::string param;
  std::string eventName;
  std::string coinRuleName;
  std::string coinNum;
};

struct CashRule {
  std::string name;  // "cost_total" or "rand_cost_total"
  std::vector<std::string> rules;  // tiers "minAmount,randMin,randMax"
};

struct CurrencyConfig {
  std::string currency;
  bool isFloat = false;
  std::vector<RdmItem> items;
  std::vector<PopRule> popRules;
  CashRule cashRule;
};

// The redeem server's configuration reply: per currency the catalogue and the reward rules.
struct RdmConfig {
  bool isSuccess = false;
  std::string returnType = "pass";
  // In reply order; a later entry of the same currency replaces the earlier one in its place.
  std::vector<std::pair<std::string, CurrencyConfig>> currencyMap;

  // None when the text is not a configuration: not JSON, a required member missing, a member of
  // the wrong JSON type, or a number text that does not read. A currency whose name is not made of
  // letters and digits is left out (its name would become part of the store's keys). With
  // `damage`, what made the text unreadable, told without quoting any of it.
  static std::optional<RdmConfig> Parse(std::string_view text, std::string* damage = nullptr);

  std::vector<std::string> GetAllCurrency() const;
  const CurrencyConfig* find(const std::string& currency) const;
  // None for an unknown currency.
  const std::vector<RdmItem>* GetAllItems(const std::string& currency) const;
  std::string describe() const;
};

// Letters and digits only, at least one: the names that may become store keys.
bool isStoreKeyName(std::string_view name);

}  // namespace game::RdmNS
