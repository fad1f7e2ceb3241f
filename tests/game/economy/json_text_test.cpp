/*
 * Pins the exact text written for JSON bodies and floats, and what is accepted when JSON and
 * numbers are read. Writing is compared character by character, so a change in escaping, spacing
 * or digits fails here. Reading is tried with good and bad input, and a rejected text must give an
 * empty result, not a default number. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/economy/json/json_body.hpp"
#include "game/economy/json/lenient_json.hpp"
#include "game/economy/json/number_text.hpp"

using namespace game;

namespace {

TEST(JsonBody, TextsAreEscapedByteForByte) {
  struct Case {
    // A std::string keeps its own length, so the case with an embedded NUL stays five bytes long.
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain / text", R"("plain / text")"},
      {"q\"b\\s", R"("q\"b\\s")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {"caf\xc3\xa9 \xe2\x82\xac", R"("caf\u00e9 \u20ac")"},
      {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
      {"bad \xff byte \xc3", R"("bad \ufffd byte \ufffd")"},
      {std::string("nul\0!", 5), R"("nul\u0000!")"},
  };
  for (auto& c : cases) EXPECT_EQ(quoteJson(c.in), c.out) << c.in;
}

TEST(JsonBody, ObjectsAreCompactInWritingOrder) {
  JsonBodyWriter w;
  w.beginObject().member("b", "1").member("a", 7.3f).key("n").integer(-42).key("t").boolean(true).key("z").null();
  w.key("list").beginArray().floatValue(5.0f).string("x").beginObject().endObject().endArray().endObject();
  EXPECT_EQ(w.text(), R"({"b":"1","a":7.3,"n":-42,"t":true,"z":null,"list":[5,"x",{}]})");
  EXPECT_EQ(jsonObjectOfTexts({{"RDM_a", "1"}, {"RDM_b", "x"}}), R"({"RDM_a":"1","RDM_b":"x"})");
}

TEST(NumberText, FloatsAreTheShortestTextThatReadsBack) {
  struct Case {
    float v;
    const char* text;
  };
  // The last case needs eight digits: the subtraction keeps the rounding error of 7.3f, so the
  // result is not the float nearest 2.3.
  for (auto c : {Case{7.3f, "7.3"}, Case{5.0f, "5"}, Case{2.3f, "2.3"}, Case{0.1f, "0.1"}, Case{-0.5f, "-0.5"},
                 Case{0.0001f, "0.0001"}, Case{1e-5f, "1E-05"}, Case{1234567.0f, "1234567"}, Case{1e7f, "1E+07"},
                 Case{16777216.0f, "1.6777216E+07"}, Case{0.0f, "0"}, Case{7.3f - 5.0f, "2.3000002"}}) {
    EXPECT_EQ(roundTripFloatText(c.v), c.text);
    EXPECT_EQ(std::strtof(roundTripFloatText(c.v).c_str(), nullptr), c.v) << c.text;
  }
}

TEST(NumberText, NumberTextsReadTheSameOnEveryDevice) {
  struct Case {
    const char* text;
    std::optional<float> value;
  };
  const Case cases[] = {{"0.8", 0.8f},     {" 1.5\t", 1.5f},     {"+2", 2.0f},     {"-0.25", -0.25f},
                        {"1e3", 1000.0f},  {"0,8", std::nullopt}, {"1,000", std::nullopt}, {"", std::nullopt},
                        {"abc", std::nullopt}, {"Infinity", std::nullopt}, {"nan", std::nullopt},
                        {"0x10", std::nullopt}, {"1e39", std::nullopt}, {"1.5x", std::nullopt}, {"+-1", std::nullopt}};
  for (auto& c : cases) EXPECT_EQ(parseInvariantFloat(c.text), c.value) << c.text;
  EXPECT_EQ(parseInvariantInt("60"), 60);
  EXPECT_EQ(parseInvariantInt(" -3 "), -3);
  // 2147483648 is one more than a 32-bit int can hold.
  for (const char* bad : {"2.0", "1e2", "", "2147483648", "ten"}) EXPECT_FALSE(parseInvariantInt(bad)) << bad;
}

TEST(LenientJson, TheFirstValueIsReadAndWhatFollowsIgnored) {
  auto doc = readFirstJsonValue(R"({"timestamp":2999,"f":5.0,"s":"x"} trailing garbage {)");
  ASSERT_TRUE(doc);
  EXPECT_EQ(jsonInteger(*doc, "timestamp"), 2999);
  EXPECT_FALSE(jsonInteger(*doc, "f")) << "a number with a point is a float";
  EXPECT_EQ(jsonText(*doc, "s"), "x");
  EXPECT_FALSE(jsonText(*doc, "timestamp"));
  EXPECT_FALSE(jsonBool(*doc, "missing"));
  for (const char* bad : {"", "   ", "<html>", "{\"a\":", "{'a':1}"}) EXPECT_FALSE(readFirstJsonValue(bad)) << bad;
  EXPECT_TRUE(readFirstJsonValue("\xef\xbb\xbf[1]")) << "a byte-order mark is no content";
}

}  // namespace
