/*
 * Validates a reward configuration reply and extracts the item values used for later lookups.
 * Loading reads the file and hands its text to parsing, which runs the full structural check first
 * and only then reads members without testing them again. The check passes one Checker through the
 * nested walks. It holds the first problem, and once that is set further lookups yield null, so
 * the walk winds down without exceptions. A new member that parsing relies on therefore needs a
 * matching check in the walk.
 */
#include "tools/redeem_server/reward_config.hpp"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace redeem {

namespace {

using json = nlohmann::ordered_json;

// Amounts are read in the invariant form ("." as separator) whatever the machine's locale says.
std::optional<double> readDecimal(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  // The fixed format takes no exponent, and the end pointer must reach the end of the text: "1e5"
  // stops at the "e" and is refused, as are "1,5", "+1" and " 1".
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

bool isDecimalText(std::string_view s) { return readDecimal(s).has_value(); }

// The whole text must fit a signed 32-bit integer: "30" passes, "3.0" stops at the point, and
// "2147483648" is out of range.
bool isIntegerText(std::string_view s) {
  std::int32_t v = 0;
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// Walks the document in the order the client reads it; the first problem found stops the walk.
class Checker {
public:
  std::optional<std::string> problem;

  // Returns null both for a failed lookup and for an absent optional member; only the first sets a
  // problem. An optional member that is present must still have the right type, so an explicit
  // null fails.
  const json* member(const json& obj, const std::string& path, const char* name, json::value_t type,
                     bool required = true) {
    if (problem) return nullptr;
    const auto it = obj.find(name);
    if (it == obj.end()) {
      if (required) fail(path + "." + name, "missing");
      return nullptr;
    }
    // The parser stores non-negative integers as unsigned, so a request for number_integer has to
    // accept that type as well.
    if (it->type() != type && !(type == json::value_t::number_integer && it->is_number_integer())) {
      fail(path + "." + name, std::string("must be ") + typeName(type));
      return nullptr;
    }
    return &*it;
  }

  const std::string* text(const json& obj, const std::string& path, const char* name, bool required = true) {
    const json* v = member(obj, path, name, json::value_t::string, required);
    return v ? v->get_ptr<const std::string*>() : nullptr;
  }

  void fail(const std::string& path, const std::string& what) {
    // Later failures are dropped, which lets callers go on after a failed check and still report
    // the earliest one.
    if (!problem) problem = path + ": " + what;
  }

private:
  static const char* typeName(json::value_t t) {
    switch (t) {
      case json::value_t::object: return "an object";
      case json::value_t::array: return "an array";
      case json::value_t::string: return "a JSON string";
      case json::value_t::boolean: return "a boolean";
      default: return "a number";
    }
  }
};

void checkItems(Checker& c, const json& list, const std::string& path) {
  for (std::size_t i = 0; i < list.size() && !c.problem; ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& item = list[i];
    if (!item.is_object()) return c.fail(at, "must be an object");
    c.text(item, at, "item_name");
    if (const std::string* value = c.text(item, at, "value"); value && !isDecimalText(*value)) {
      c.fail(at + ".value", "not a decimal number text");
    }
    const json* conditions = c.member(item, at, "item_conditions", json::value_t::array);
    // The array is required, so null here means a problem is already recorded, and the loop
    // condition ends the walk.
    if (!conditions) continue;
    for (std::size_t k = 0; k < conditions->size() && !c.problem; ++k) {
      const std::string cat = at + ".item_conditions[" + std::to_string(k) + "]";
      const json& cond = (*conditions)[k];
      if (!cond.is_object()) return c.fail(cat, "must be an object");
      c.text(cond, cat, "name");
      if (const std::string* p = c.text(cond, cat, "param"); p && !isIntegerText(*p)) {
        c.fail(cat + ".param", "not an integer text");
      }
      c.text(cond, cat, "op");
    }
  }
}

void checkPopRules(Checker& c, const json& list, const std::string& path) {
  for (std::size_t i = 0; i < list.size() && !c.problem; ++i) {
    const std::string at = path + "[" + std::to_string(i) + "]";
    const json& rule = list[i];
    if (!rule.is_object()) return c.fail(at, "must be an object");
    const std::string* name = c.text(rule, at, "name");
    c.text(rule, at, "pick_condition");
    const std::string* param = c.text(rule, at, "param");
    c.text(rule, at, "event", false);
    const std::string* coinRule = c.text(rule, at, "coin_rule_name", false);
    const std::string* coinNum = c.text(rule, at, "coin_num", false);
    // Past this point name and param are surely non-null, because a missing required member would
    // have set a problem. coinRule and coinNum can still be null.
    if (c.problem) return;
    // The client builds its rule objects only after it accepted the reply; a rule it cannot build
    // then would silently change the game's economy, so such a document is refused here.
    const bool knownKind = *name == "event_with_interval" || *name == "event_with_cooldown" || *name == "event_with_rate";
    // Only these three kinds need an integer param; a rule of another name passes with any text
    // there.
    if (knownKind && !isIntegerText(*param)) c.fail(at + ".param", "not an integer text");
    // coin_num may be absent unless the coin rule is "fixed_coin"; then both an absent one and a
    // non-decimal one are refused.
    if (coinRule && *coinRule == "fixed_coin" && !(coinNum && isDecimalText(*coinNum))) {
      c.fail(at + ".coin_num", "a fixed coin rule needs a decimal number text");
    }
  }
}

void checkCashRule(Checker& c, const json& rule, const std::string& path) {
  const std::string* name = c.text(rule, path, "name");
  const json* params = c.member(rule, path, "params", json::value_t::array);
  // Must come before the dereferences below: either pointer is null once a problem is set.
  if (c.problem) return;
  if (*name != "cost_total" && *name != "rand_cost_total") c.fail(path + ".name", "unknown cash rule kind");
  if (params->empty()) c.fail(path + ".params", "needs at least one tier");
  for (std::size_t i = 0; i < params->size() && !c.problem; ++i) {
    const std::string at = path + ".params[" + std::to_string(i) + "]";
    const json& tier = (*params)[i];
    if (!tier.is_object()) return c.fail(at, "must be an object");
    const std::string* text = c.text(tier, at, "param");
    if (!text) return;
    std::vector<std::string_view> parts;
    std::string_view rest = *text;
    // Cuts at each comma and leaves the last part in rest: "0,100,0.5" gives "0", "100" and "0.5".
    // A trailing comma, as in "1,2,", leaves an empty third part, which fails the decimal test.
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1)) {
      parts.push_back(rest.substr(0, comma));
    }
    parts.push_back(rest);
    bool numbers = parts.size() == 3;
    for (std::string_view p : parts) numbers = numbers && isDecimalText(p);
    if (!numbers) c.fail(at + ".param", "must be three decimal numbers separated by commas");
  }
}

}  // namespace

std::optional<std::string> RewardConfig::findProblem(const json& reply) {
  if (!reply.is_object()) return std::string("the reply must be a JSON object");
  Checker c;
  const json* ok = c.member(reply, "", "isSuccess", json::value_t::boolean);
  // A reply with isSuccess false counts as sound without a look at its data; a missing or mistyped
  // flag returns the problem just recorded.
  if (!ok || !ok->get<bool>()) return c.problem;
  const json* data = c.member(reply, "", "data", json::value_t::object);
  if (!data) return c.problem;
  c.text(*data, ".data", "returnType", false);
  const json* currencies = c.member(*data, ".data", "mulit_currency", json::value_t::array);
  if (!currencies) return c.problem;
  for (std::size_t i = 0; i < currencies->size() && !c.problem; ++i) {
    const std::string at = ".data.mulit_currency[" + std::to_string(i) + "]";
    const json& cur = (*currencies)[i];
    if (!cur.is_object()) {
      c.fail(at, "must be an object");
      break;
    }
    c.text(cur, at, "currency");
    c.text(cur, at, "is_float");
    // These three lookups need no guard between them: after a failure in one section, member
    // returns null for the next and its check is skipped.
    if (const json* items = c.member(cur, at, "item_configs", json::value_t::array)) checkItems(c, *items, at + ".item_configs");
    if (const json* rules = c.member(cur, at, "pop_rules", json::value_t::array)) checkPopRules(c, *rules, at + ".pop_rules");
    if (const json* cash = c.member(cur, at, "cash_rule", json::value_t::object)) checkCashRule(c, *cash, at + ".cash_rule");
  }
  return c.problem;
}

RewardConfig RewardConfig::parse(std::string_view text) {
  // The ordered JSON type keeps members in document order, so the reply text dumped below has the
  // same order as the source.
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(std::string("reward configuration is not JSON: ") + e.what());
  }
  // Everything below relies on this check: the get calls expect the right types, and the
  // dereferenced readDecimal result is known to hold a value.
  if (auto problem = findProblem(doc)) throw std::runtime_error("reward configuration " + *problem);
  RewardConfig config;
  config.isSuccess_ = doc["isSuccess"].get<bool>();
  config.replyText_ = doc.dump(-1, ' ', true);
  // An unsuccessful reply may lack data altogether, so its catalogue stays empty.
  if (!config.isSuccess_) return config;
  for (const json& cur : doc["data"]["mulit_currency"]) {
    // A later entry of the same currency replaces the earlier one, as the client reads it.
    auto& items = config.catalogue_[cur["currency"].get<std::string>()];
    // The entry exists even when the item list is empty, so hasCurrency is true for such a
    // currency. Within one list, a repeated item_name keeps the last value.
    items.clear();
    for (const json& item : cur["item_configs"]) {
      items[item["item_name"].get<std::string>()] = *readDecimal(item["value"].get<std::string>());
    }
  }
  return config;
}

RewardConfig RewardConfig::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the reward configuration " + path);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return parse(text.str());
  } catch (const std::runtime_error& e) {
    // Puts the file in front of the message from parse, giving for example "x.json: reward
    // configuration .data: missing".
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::optional<double> RewardConfig::itemValue(const std::string& currency, const std::string& itemName) const {
  const auto cur = catalogue_.find(currency);
  if (cur == catalogue_.end()) return std::nullopt;
  const auto item = cur->second.find(itemName);
  if (item == cur->second.end()) return std::nullopt;
  return item->second;
}

std::string shippedRewardConfigPath() { return std::string(REDEEM_SERVER_SOURCE_ROOT) + "/tools/redeem_server/reward_config.json"; }

}  // namespace redeem
