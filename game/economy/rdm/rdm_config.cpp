#include "game/economy/rdm/rdm_config.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/serial/json_value.hpp"
#include "game/economy/json/lenient_json.hpp"
#include "game/economy/json/number_text.hpp"
#include "game/economy/rdm/rdm_base.hpp"

namespace game::RdmNS {
namespace {

// Thrown while reading a reply; the message names the member.
struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The reference points into the parsed document and is valid only as long as that document lives.
const JsonDoc& required(const JsonDoc& obj, const char* name) {
  const JsonDoc* v = jsonMember(obj, name);
  if (!v) throw Unreadable(std::string("missing \"") + name + "\"");
  return *v;
}

const JsonDoc& requiredObject(const JsonDoc& obj, const char* name) {
  const JsonDoc& v = required(obj, name);
  if (!v.is_object()) throw Unreadable(std::string("\"") + name + "\" is not an object");
  return v;
}

const JsonDoc& requiredArray(const JsonDoc& obj, const char* name) {
  const JsonDoc& v = required(obj, name);
  if (!v.is_array()) throw Unreadable(std::string("\"") + name + "\" is not an array");
  return v;
}

std::string requiredText(const JsonDoc& obj, const char* name) {
  const JsonDoc& v = required(obj, name);
  if (!v.is_string()) throw Unreadable(std::string("\"") + name + "\" is not a text");
  return v.get<std::string>();
}

// The fallback covers only an absent member; one that is present but not a text still rejects the
// reply.
std::string optionalText(const JsonDoc& obj, const char* name, std::string fallback) {
  const JsonDoc* v = jsonMember(obj, name);
  if (!v) return fallback;
  if (!v->is_string()) throw Unreadable(std::string("\"") + name + "\" is not a text");
  return v->get<std::string>();
}

const JsonDoc& objectElement(const JsonDoc& v, const char* arrayName) {
  if (!v.is_object()) throw Unreadable(std::string("an element of \"") + arrayName + "\" is not an object");
  return v;
}

// Any text not listed here, a misspelt one included, is read as ad and does not reject the reply.
PickCondition pickConditionOf(const std::string& text) {
  if (text == "direct") return PickCondition::direct;
  if (text == "double") return PickCondition::doubleRule;
  if (text == "nopop") return PickCondition::nopop;
  return PickCondition::ad;
}

RdmItem readItem(const JsonDoc& j, const std::string& currency) {
  RdmItem item;
  item.currency = currency;
  item.name = requiredText(j, "item_name");
  const std::string value = requiredText(j, "value");
  auto v = parseInvariantFloat(value);
  if (!v) throw Unreadable("an \"item_conditions\" item's \"value\" is not a number");
  item.value = *v;
  for (auto& c : requiredArray(j, "item_conditions")) {
    const JsonDoc& cj = objectElement(c, "item_conditions");
    RdmItemCondition cond;
    cond.name = requiredText(cj, "name");
    const std::string param = requiredText(cj, "param");
    auto p = parseInvariantInt(param);
    if (!p) throw Unreadable("an \"item_conditions\" \"param\" is not an integer");
    cond.value = *p;
    cond.op = requiredText(cj, "op");
    item.conditions.push_back(std::move(cond));
  }
  return item;
}

PopRule readPopRule(const JsonDoc& j) {
  PopRule r;
  r.name = requiredText(j, "name");
  r.pickCondition = pickConditionOf(requiredText(j, "pick_condition"));
  r.param = requiredText(j, "param");
  // Each of these three becomes an empty text when absent, so later code cannot tell a missing
  // member from an empty one. The rule's param and coinNum stay texts here; nothing checks that
  // they are numbers.
  r.eventName = optionalText(j, "event", "");
  r.coinRuleName = optionalText(j, "coin_rule_name", "");
  r.coinNum = optionalText(j, "coin_num", "");
  return r;
}

CurrencyConfig readCurrency(const JsonDoc& j) {
  CurrencyConfig c;
  c.currency = requiredText(j, "currency");
  // Only the text "1" means true; any other text, "true" included, means false, and a value that
  // is not a text rejects the reply.
  c.isFloat = requiredText(j, "is_float") == "1";
  // The currency name has to be read before this loop, because each item takes a copy of it.
  for (auto& item : requiredArray(j, "item_configs")) c.items.push_back(readItem(objectElement(item, "item_configs"), c.currency));
  for (auto& rule : requiredArray(j, "pop_rules")) c.popRules.push_back(readPopRule(objectElement(rule, "pop_rules")));
  const JsonDoc& cash = requiredObject(j, "cash_rule");
  c.cashRule.name = requiredText(cash, "name");
  for (auto& p : requiredArray(cash, "params")) c.cashRule.rules.push_back(requiredText(objectElement(p, "params"), "param"));
  return c;
}

}  // namespace

bool isStoreKeyName(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    // Plain ASCII ranges keep the answer independent of the locale and refuse bytes of non-ASCII
    // letters. "USD" and "Gold2" pass; "US_D" does not.
    const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!alnum) return false;
  }
  return true;
}

std::optional<RdmConfig> RdmConfig::Parse(std::string_view text, std::string* damage) {
  // Neither the text nor a piece of it is logged: it may come from the cache file on the disk.
  RdmBase::Log("ready to parse " + std::to_string(text.size()) + " bytes");
  try {
    auto doc = readFirstJsonValue(text);
    if (!doc) {
      // The strict parser stops where the lenient one did and says where and what, quoting nothing.
      eng::serial::JsonValue checked;
      std::string where;
      eng::serial::parseJson(text, checked, where);
      throw Unreadable("not JSON: " + where);
    }
    if (!doc->is_object()) throw Unreadable("not a JSON object");
    const JsonDoc& success = required(*doc, "isSuccess");
    if (!success.is_boolean()) throw Unreadable("\"isSuccess\" is not a boolean");
    RdmConfig config;
    if (!success.get<bool>()) {
      RdmBase::Log("get config but isSuccess is false");
      return config;
    }
    config.isSuccess = true;
    const JsonDoc& data = requiredObject(*doc, "data");
    config.returnType = optionalText(data, "returnType", "pass");
    for (auto& entry : requiredArray(data, "mulit_currency")) {
      CurrencyConfig c = readCurrency(objectElement(entry, "mulit_currency"));
      if (!isStoreKeyName(c.currency)) {
        RdmBase::Warn("currency \"" + c.currency + "\" is not made of letters and digits; left out");
        continue;
      }
      auto it = std::find_if(config.currencyMap.begin(), config.currencyMap.end(),
                             [&](const auto& e) { return e.first == c.currency; });
      if (it != config.currencyMap.end()) it->second = std::move(c);
      else {
        std::string key = c.currency;
        config.currencyMap.emplace_back(std::move(key), std::move(c));
      }
    }
    RdmBase::Log("get api correct and parse finish " + config.describe());
    return config;
  } catch (const Unreadable& e) {
    RdmBase::Log(std::string("parse json error ") + e.what());
    if (damage) *damage = e.what();
    return std::nullopt;
  } catch (const std::exception&) {
    RdmBase::Log("parse json error");
    if (damage) *damage = "a member of an unexpected form";
    return std::nullopt;
  }
}

std::vector<std::string> RdmConfig::GetAllCurrency() const {
  std::vector<std::string> out;
  for (auto& [k, v] : currencyMap) out.push_back(k);
  return out;
}

// The pointer leads into currencyMap, so it must not be kept beyond the life of this configuration
// or a change to its currencies.
const CurrencyConfig* RdmConfig::find(const std::string& currency) const {
  for (auto& [k, v] : currencyMap)
    if (k == currency) return &v;
  return nullptr;
}

const std::vector<RdmItem>* RdmConfig::GetAllItems(const std::string& currency) const {
  const CurrencyConfig* c = find(currency);
  return c ? &c->items : nullptr;
}

// Gives counts and rule names only, which keeps the log line short however many items there are.
std::string RdmConfig::describe() const {
  std::string s = std::string("isSuccess:") + (isSuccess ? "True" : "False") + " returnType:" + returnType;
  for (auto& [k, c] : currencyMap)
    s += " " + k + "(" + std::to_string(c.items.size()) + " items, " + std::to_string(c.popRules.size()) +
         " pop rules, cash rule " + c.cashRule.name + ")";
  return s;
}

}  // namespace game::RdmNS
