/*
 * Pins the exact text that floats, doubles and JSON values are turned into. Floats are cut to
 * seven significant digits before printing, doubles go to the printer with fifteen, and
 * JsonTextWriter joins values into compact text, placing commas and colons itself from the order
 * of calls.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "engine/serial/json_text.hpp"

using eng::serial::doubleText;
using eng::serial::floatText;
using eng::serial::JsonTextWriter;

struct FloatCase {
  float value;
  const char* text;
};

// 16777216 keeps seven digits, 1677722, and is filled up with a zero to 16777220. Plain notation
// reaches from 0.0001 to 1e14; 1e-5 and 1e15 already take an exponent of at least two digits.
TEST(FloatText, KeepsSevenDigitsThenPrintsAtMostFifteenWithAFraction) {
  const FloatCase cases[] = {
      {1.0f, "1.0"},
      {0.1f, "0.1"},
      {16777216.0f, "16777220.0"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {-2.5f, "-2.5"},
      {0.0f, "0.0"},
      {100.0f, "100.0"},
      {123456.7f, "123456.7"},
      {0.3f, "0.3"},
      {1e14f, "100000000000000.0"},
      {1e15f, "1E+15"},
      {1e20f, "1E+20"},
      {FLT_MAX, "3.402823E+38"},
      {FLT_MIN, "1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
  };
  for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.value;
}

TEST(FloatText, DoublesUseTheSameFifteenDigitPrinter) {
  EXPECT_EQ(doubleText(0.1), "0.1");
  EXPECT_EQ(doubleText(2.0), "2.0");
  EXPECT_EQ(doubleText(1.0 / 3.0), "0.333333333333333");
  EXPECT_EQ(doubleText(1e-5), "1E-05");
  EXPECT_EQ(doubleText(123456789012345678.0), "1.23456789012346E+17");
  EXPECT_EQ(doubleText(-1e300), "-1E+300");
}

TEST(JsonTextWriter, WritesCompactTextWithCommasAndEscapes) {
  JsonTextWriter w;
  w.beginObject();
  w.key("a");
  w.beginArray();
  w.integer(-3);
  w.unsignedInteger(18446744073709551615u);
  w.boolean(true);
  w.null();
  w.endArray();
  w.key("t\"");
  w.string("line\nbreak\t\\ \x01 \xC3\xA9");
  w.key("bad");
  // A byte that is not valid UTF-8 comes out as U+FFFD, the bytes EF BF BD.
  w.string("\xff");
  w.key("f");
  // JSON has no number for NaN or infinity, so they are written as quoted strings.
  w.floatValue(std::numeric_limits<float>::quiet_NaN());
  w.key("g");
  w.doubleValue(-std::numeric_limits<double>::infinity());
  w.key("o");
  w.beginObject();
  w.endObject();
  w.endObject();
  EXPECT_EQ(w.text(),
            "{\"a\":[-3,18446744073709551615,true,null],\"t\\\"\":\"line\\nbreak\\t\\\\ \\u0001 \xC3\xA9\","
            "\"bad\":\"\xEF\xBF\xBD\",\"f\":\"NaN\",\"g\":\"-Infinity\",\"o\":{}}");
}
