/*
 * Feeds JSON replies to the configuration parser and checks what comes out of it. The helpers
 * build one valid reply, and a test changes the part it is about before turning it into text, so a
 * different result can be put down to that change. Three kinds of outcome are kept apart: a reply
 * that reads, a reply that says it has no success and still counts as an answer, and a reply
 * refused as a whole.
 */
#include "game/economy/rdm/rdm_config.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using game::RdmNS::PickCondition;
using game::RdmNS::RdmConfig;
using Json = nlohmann::ordered_json;

namespace {

// One currency with one item, one rule and a cash rule: the smallest configuration that reads.
Json currency(const std::string& name = "PayPal") {
  // Numbers and flags are written as JSON texts, "10" or "1", since the parser takes them in that
  // form; the failing cases below show bare numbers being refused.
  return Json{{"currency", name},
              {"is_float", "1"},
              {"item_configs", Json::array({{{"item_name", "g1"},
                                             {"value", "5"},
                                             {"item_conditions", Json::array({{{"name", "show_ad_number"},
                                                                               {"param", "10"},
                                                                               {"op", "moreThan"}}})}}})},
              {"pop_rules", Json::array({{{"name", "event_with_rate"}, {"pick_condition", "direct"}, {"param", "100"},
                                          {"event", "LevelPP"}}})},
              {"cash_rule", {{"name", "cost_total"}, {"params", Json::array({{{"param", "0,1,2"}}})}}}};
}

// Leaves returnType out, so a reply built here also shows that the parser fills in "pass" when the
// reply does not give one.
Json reply(Json currencies) { return Json{{"isSuccess", true}, {"data", {{"mulit_currency", std::move(currencies)}}}}; }

TEST(RdmConfigParse, AValidReplyReadsIntoTheConfiguration) {
  Json c2 = currency("Amazon");
  c2["is_float"] = "0";
  // None of these three rules has an event, and the reply still reads: that text may be absent.
  // When it is present it must be a text, as the case with event 3 below shows.
  c2["pop_rules"] = Json::array({{{"name", "x"}, {"pick_condition", "double"}, {"param", "1"}},
                                 {{"name", "y"}, {"pick_condition", "nopop"}, {"param", "1"}},
                                 {{"name", "z"}, {"pick_condition", "whatever"}, {"param", "1"}, {"coin_num", "0.8"}}});
  auto config = RdmConfig::Parse(reply(Json::array({currency(), c2})).dump());
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->isSuccess);
  EXPECT_EQ(config->returnType, "pass");
  EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
  const auto& pp = *config->find("PayPal");
  EXPECT_TRUE(pp.isFloat);
  ASSERT_EQ(pp.items.size(), 1u);
  // The item's JSON names no currency; the parser copies it down from the entry that holds the
  // item.
  EXPECT_EQ(pp.items[0].currency, "PayPal");
  EXPECT_EQ(pp.items[0].value, 5.0f);
  EXPECT_EQ(pp.items[0].conditions[0].value, 10);
  EXPECT_EQ(pp.popRules[0].eventName, "LevelPP");
  EXPECT_EQ(pp.popRules[0].coinRuleName, "") << "absent optional texts are empty";
  EXPECT_EQ(pp.cashRule.rules, (std::vector<std::string>{"0,1,2"}));
  const auto& am = *config->find("Amazon");
  EXPECT_FALSE(am.isFloat);
  EXPECT_EQ(am.popRules[0].pickCondition, PickCondition::doubleRule);
  EXPECT_EQ(am.popRules[1].pickCondition, PickCondition::nopop);
  EXPECT_EQ(am.popRules[2].pickCondition, PickCondition::ad) << "unknown pick conditions fall back to ad";
  EXPECT_EQ(am.popRules[2].coinNum, "0.8");
  EXPECT_EQ(config->GetAllItems("Diamond"), nullptr);
}

TEST(RdmConfigParse, ALaterCurrencyOfTheSameNameReplacesTheEarlierInItsPlace) {
  Json again = currency("PayPal");
  again["is_float"] = "0";
  // The third entry overwrites the first but keeps its position, so the order stays PayPal, Amazon
  // and not Amazon, PayPal, while isFloat comes from the last entry.
  auto config = RdmConfig::Parse(reply(Json::array({currency("PayPal"), currency("Amazon"), again})).dump());
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"PayPal", "Amazon"}));
  EXPECT_FALSE(config->find("PayPal")->isFloat);
}

TEST(RdmConfigParse, NotSuccessIsAValidAnswerWithNothingElse) {
  // In the second text data has the wrong type and blanks follow the JSON. Neither matters,
  // because data is not looked at once isSuccess is false.
  for (const char* text : {R"({"isSuccess":false})", R"({"isSuccess":false,"data":"ignored"}  )"}) {
    auto config = RdmConfig::Parse(text);
    ASSERT_TRUE(config) << text;
    EXPECT_FALSE(config->isSuccess);
    EXPECT_TRUE(config->currencyMap.empty());
  }
}

TEST(RdmConfigParse, AnythingMissingMistypedOrUnreadableMakesTheWholeReplyUnreadable) {
  // Starts from a fresh valid reply each time and edits its single currency in place, so a case
  // built this way differs from a readable reply by one fault.
  auto with = [](auto&& edit) {
    Json r = reply(Json::array({currency()}));
    edit(r["data"]["mulit_currency"][0]);
    return r.dump();
  };
  // Texts are held to the kind of number they stand for: an item's value may have a fraction but
  // no comma, so "5,5" fails, and a condition's param must be whole, so "1.5" fails. A proper
  // number in the wrong JSON type, such as the bare 5, fails as well.
  const std::string cases[] = {
      "",
      "garbage",
      "[1,2,3]",
      R"({"isSuccess":"true"})",
      R"({"isSuccess":true})",
      R"({"isSuccess":true,"data":{}})",
      R"({"isSuccess":true,"data":{"returnType":5,"mulit_currency":[]}})",
      with([](Json& c) { c.erase("currency"); }),
      with([](Json& c) { c["is_float"] = 1; }),
      with([](Json& c) { c["item_configs"][0]["value"] = "5,5"; }),
      with([](Json& c) { c["item_configs"][0]["value"] = 5; }),
      with([](Json& c) { c["item_configs"][0]["item_conditions"][0]["param"] = "1.5"; }),
      with([](Json& c) { c["item_configs"][0].erase("item_conditions"); }),
      with([](Json& c) { c["pop_rules"][0]["event"] = 3; }),
      with([](Json& c) { c["pop_rules"][0].erase("param"); }),
      with([](Json& c) { c["cash_rule"]["params"] = Json::array({{{"param", 1}}}); }),
      with([](Json& c) { c.erase("cash_rule"); }),
      with([](Json& c) { c["pop_rules"] = Json::object(); }),
  };
  for (auto& text : cases) EXPECT_FALSE(RdmConfig::Parse(text)) << text;
}

TEST(RdmConfigParse, ACurrencyNameThatCannotBeAStoreKeyIsLeftOut) {
  // An unusable name drops only its own entry and the reply still reads, unlike a missing currency
  // field, which makes the whole reply unreadable.
  auto config = RdmConfig::Parse(
      reply(Json::array({currency("Pay#Pal,"), currency("Amazon"), currency(""), currency("RDM_x")})).dump());
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"Amazon"}));
}

TEST(RdmConfigParse, OnlyTheText1MakesACurrencyKeepItsFractions) {
  struct Case {
    const char* text;
    bool isFloat;
  };
  // The text is compared exactly, with no trimming and no reading as a number: "01" and "1 " both
  // mean whole units. An odd text is no error either, whereas the bare number 1 is.
  for (auto c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"true", false}, Case{"01", false},
                 Case{"1 ", false}, Case{"2", false}, Case{"yes", false}}) {
    Json cur = currency();
    cur["is_float"] = c.text;
    auto config = RdmConfig::Parse(reply(Json::array({cur})).dump());
    ASSERT_TRUE(config) << '"' << c.text << '"';
    EXPECT_EQ(config->find("PayPal")->isFloat, c.isFloat) << '"' << c.text << '"';
  }
}

}  // namespace
