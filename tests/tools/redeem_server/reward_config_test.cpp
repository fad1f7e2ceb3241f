/*
 * Checks the shipped reward configuration and the rules by which any configuration is accepted.
 * The shipped file is read back through replyText(), so the tests look at what clients would
 * receive. The validator is tested with a small sound document that is damaged in one place at a
 * time, and parse() must reject whatever findProblem() names. Lookups of item values return an
 * empty optional for unknown names.
 */
#include "tools/redeem_server/reward_config.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>

namespace redeem {
namespace {

using Json = nlohmann::ordered_json;

Json shipped() {
  return Json::parse(RewardConfig::load(shippedRewardConfigPath()).replyText());
}

// Returns a reference into doc, so the document must outlive it. A missing currency throws, which
// fails the test with the name instead of going on with a wrong entry.
const Json& currencyEntry(const Json& doc, const std::string& currency) {
  for (const Json& c : doc["data"]["mulit_currency"]) {
    if (c["currency"] == currency) return c;
  }
  throw std::runtime_error("no currency " + currency);
}

TEST(ShippedRewardConfig, HasARuleForEveryCashEventUnderItsCurrency) {
  struct Case {
    const char* currency;
    std::set<std::string> events;
  };
  const Case cases[] = {
      {"PayPal", {"LevelPP", "SignPP", "FreePP", "ComboPP", "WheelPP", "SpinPP1", "SpinPP2", "BoxPP", "FlyPP1", "FlyPP2",
                  "BigNumberPP", "RatePP", "TaskPP1", "TaskPP2", "TaskPP3", "GiftPP1", "GiftPP2", "GiftPP3", "GiftPP4",
                  "GiftPP5", "GiftPP6", "GiftPP7", "GiftPP8", "GiftPP9"}},
      {"Amazon", {"LevelAM", "ComboAM", "MergeAM", "FreeAM", "OnlineAM", "WheelAM", "SpinAM1", "TaskAM1", "TaskAM2",
                  "FlyAM1", "FlyAM2"}},
      {"Diamond", {"ExchangeDA1", "ExchangeDA2", "ExchangeDA3", "ExchangeDA4"}},
  };
  const Json doc = shipped();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    std::set<std::string> events;
    for (const Json& rule : currencyEntry(doc, c.currency)["pop_rules"]) events.insert(rule["event"].get<std::string>());
    // Comparing whole sets finds a missing event as well as an unexpected one, also one filed
    // under the wrong currency. Several rules for the same event count once.
    EXPECT_EQ(events, c.events);
  }
}

TEST(ShippedRewardConfig, OffersFourItemsPerCurrencyWithAnAdvertisementCondition) {
  const RewardConfig config = RewardConfig::load(shippedRewardConfigPath());
  const Json doc = Json::parse(config.replyText());
  EXPECT_TRUE(config.isSuccess());
  EXPECT_EQ(doc["data"]["returnType"], "pass");
  for (const char* currency : {"PayPal", "Amazon", "Diamond"}) {
    SCOPED_TRACE(currency);
    const Json& entry = currencyEntry(doc, currency);
    // Cash keeps its cents; diamonds are whole.
    EXPECT_EQ(entry["is_float"], std::string(currency) == "Diamond" ? "0" : "1");
    ASSERT_EQ(entry["item_configs"].size(), 4u);
    // Names count from 1 and the array from 0, so the items must be stored as g1 to g4 in this
    // order.
    for (int i = 1; i <= 4; ++i) {
      const Json& item = entry["item_configs"][i - 1];
      EXPECT_EQ(item["item_name"], "g" + std::to_string(i));
      EXPECT_TRUE(config.itemValue(currency, "g" + std::to_string(i)).has_value());
      bool adCondition = false;
      // The condition may stand anywhere in the list, next to others; one match is enough.
      for (const Json& cond : item["item_conditions"]) adCondition = adCondition || cond["name"] == "show_ad_number";
      EXPECT_TRUE(adCondition) << item.dump();
    }
  }
  // The file stores values as text, and the lookup gives them as numbers.
  EXPECT_EQ(config.itemValue("PayPal", "g1"), 5.0);
  EXPECT_FALSE(config.itemValue("PayPal", "g9").has_value());
  EXPECT_FALSE(config.itemValue("Euro", "g1").has_value());
}

// A closed configuration has no data member, yet it must parse. Its text comes back unchanged and
// it offers no currency.
TEST(RewardConfig, ARefusedConfigurationIsAValidReply) {
  const RewardConfig config = RewardConfig::parse(R"({"isSuccess":false})");
  EXPECT_FALSE(config.isSuccess());
  EXPECT_EQ(config.replyText(), R"({"isSuccess":false})");
  EXPECT_FALSE(config.hasCurrency("PayPal"));
}

// A problem is reported as a path to the member and a reason. The cases look for the end of that
// path, so a message may begin with the outer members without being repeated in full here.
TEST(RewardConfig, NamesThePlaceOfTheFirstProblem) {
  // Each case breaks one member of a small sound document.
  const Json base = Json::parse(R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"PayPal","is_float":"1",
      "item_configs":[{"item_name":"g1","value":"5","item_conditions":[{"name":"show_ad_number","param":"10","op":"moreThan"}]}],
      "pop_rules":[{"name":"event_with_rate","pick_condition":"ad","param":"100","event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"0.5"}],
      "cash_rule":{"name":"cost_total","params":[{"param":"0,0.5,2"}]}}]}})");
  // The base must be sound to begin with; otherwise a case could pass because of a problem it did
  // not cause.
  ASSERT_EQ(RewardConfig::findProblem(base), std::nullopt);

  struct Case {
    const char* pointer;
    Json value;  // null: the member is removed
    const char* problem;
  };
  const std::string cur = "/data/mulit_currency/0";
  // The cases separate wrong JSON types from texts that cannot be read. is_float as the number 1
  // fails because a string is expected, "5,5" fails because the comma is no decimal point, and
  // "0,0.5" fails because a tier needs three numbers.
  const Case cases[] = {
      {"/isSuccess", "true", ".isSuccess: must be a boolean"},
      {"/data", nullptr, ".data: missing"},
      {"/data/mulit_currency", Json::object(), ".data.mulit_currency: must be an array"},
      {"/data/mulit_currency/0/is_float", 1, "[0].is_float: must be a JSON string"},
      {"/data/mulit_currency/0/item_configs/0/value", "5,5", "item_configs[0].value: not a decimal number text"},
      {"/data/mulit_currency/0/item_configs/0/item_conditions/0/param", "ten", "item_conditions[0].param: not an integer text"},
      {"/data/mulit_currency/0/item_configs/0/item_conditions", nullptr, "item_configs[0].item_conditions: missing"},
      {"/data/mulit_currency/0/pop_rules/0/event", 7, "pop_rules[0].event: must be a JSON string"},
      {"/data/mulit_currency/0/pop_rules/0/param", "often", "pop_rules[0].param: not an integer text"},
      {"/data/mulit_currency/0/pop_rules/0/coin_num", "lots", "pop_rules[0].coin_num: a fixed coin rule needs"},
      {"/data/mulit_currency/0/cash_rule/name", "cost_most", "cash_rule.name: unknown cash rule kind"},
      {"/data/mulit_currency/0/cash_rule/params", Json::array(), "cash_rule.params: needs at least one tier"},
      {"/data/mulit_currency/0/cash_rule/params/0/param", "0,0.5", "params[0].param: must be three decimal numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    // Works on a copy, so that the damage of one case does not reach the next.
    Json doc = base;
    const Json::json_pointer at(c.pointer);
    if (c.value.is_null()) {
      // Removing needs the parent object and the last name of the path: for
      // /data/mulit_currency/0/item_configs/0/item_conditions the parent is the first item and the
      // erased key is item_conditions.
      doc[at.parent_pointer()].erase(at.back());
    } else {
      doc[at] = c.value;
    }
    const auto problem = RewardConfig::findProblem(doc);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    // The same document must also be refused when it arrives as text, so the check cannot be
    // passed by on the normal way in.
    EXPECT_THROW(RewardConfig::parse(doc.dump()), std::runtime_error);
  }
  // An array is valid JSON but no configuration, and the second text breaks off. The JSON
  // library's own parse error is not a std::runtime_error, so parse() has to turn it into one.
  EXPECT_THROW(RewardConfig::parse("[1,2]"), std::runtime_error);
  EXPECT_THROW(RewardConfig::parse("{\"isSuccess\":"), std::runtime_error);
}

TEST(RewardConfig, UnknownPopRuleKindsAndOptionalMembersAreFine) {
  // The param "x" would be refused for a known rule kind, as the case with "often" above shows. An
  // unknown kind is passed over without looking at its members, and an empty item list is accepted
  // too.
  const Json doc = Json::parse(R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[{"currency":"Amazon",
      "is_float":"0","item_configs":[],"pop_rules":[{"name":"event_with_luck","pick_condition":"maybe","param":"x"}],
      "cash_rule":{"name":"rand_cost_total","params":[{"param":"0,1,2"}]}}]}})");
  EXPECT_EQ(RewardConfig::findProblem(doc), std::nullopt);
}

// The later entry replaces the earlier one as a whole. Nothing is merged, so g1 disappears
// although the second entry does not mention it.
TEST(RewardConfig, ALaterEntryOfTheSameCurrencyReplacesTheCatalogue) {
  const RewardConfig config = RewardConfig::parse(R"({"isSuccess":true,"data":{"mulit_currency":[
      {"currency":"PayPal","is_float":"1","item_configs":[{"item_name":"g1","value":"5","item_conditions":[]}],
       "pop_rules":[],"cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}},
      {"currency":"PayPal","is_float":"1","item_configs":[{"item_name":"g2","value":"7.25","item_conditions":[]}],
       "pop_rules":[],"cash_rule":{"name":"cost_total","params":[{"param":"0,1,2"}]}}]}})");
  EXPECT_FALSE(config.itemValue("PayPal", "g1").has_value());
  // 7.25 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(config.itemValue("PayPal", "g2"), 7.25);
}

}  // namespace
}  // namespace redeem
