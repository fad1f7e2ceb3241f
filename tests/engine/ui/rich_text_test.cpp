/*
 * Checks the parser that turns markup into a flat list of runs, and the hex colour reader on its
 * own. Small helpers build the expected runs, and a table pairs each markup string with its
 * complete result. Colour, size and bold are carried by the runs themselves, so nested tags leave
 * no tree behind.
 */
#include "engine/ui/rich_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng::ui {
namespace {

// The defaults describe text outside any tag: no colour, size 0 and scale 1. An absolute size goes
// into size, a percentage into sizeScale, so 50% gives size 0 and scale 0.5.
RichRun text(std::string t, std::optional<Color> c = std::nullopt, float size = 0, float scale = 1, bool bold = false) {
  RichRun r;
  r.text = std::move(t);
  r.color = c;
  r.size = size;
  r.sizeScale = scale;
  r.bold = bold;
  return r;
}
RichRun lineBreak() {
  RichRun r;
  r.kind = RichRun::Kind::LineBreak;
  return r;
}
RichRun sprite(std::string atlas, std::string name) {
  RichRun r;
  r.kind = RichRun::Kind::Sprite;
  r.atlas = std::move(atlas);
  r.spriteName = std::move(name);
  return r;
}

constexpr Color kYellow = Color::rgba8(0xFF, 0xFF, 0x00);
constexpr Color kGreen = Color::rgba8(0x3c, 0xae, 0x01);

struct ParseCase {
  const char* markup;
  std::vector<RichRun> runs;
  // The quotes make leading and trailing spaces visible in a failure message.
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.markup << '"'; }
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

// Compares whole lists, so an extra, missing or wrongly split run fails as well.
TEST_P(Parse, MarkupBecomesRuns) { EXPECT_EQ(parseRichText(GetParam().markup), GetParam().runs); }

// Closing a tag returns to the style outside it: with yellow around green, the letter after the
// inner close is yellow again. A carriage return with a newline makes one break, not two. Unknown
// tags, bad values, a close with nothing open and a tag cut off at the end stay as literal text,
// joined with the text around them in a single run. In a doubled "<" just the first is text, and
// the tag after it still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parse,
    ::testing::Values(
        ParseCase{"plain", {text("plain")}},
        ParseCase{"BEST:<color=#FFFF00>123</color>", {text("BEST:"), text("123", kYellow)}},
        ParseCase{"SCORE\n<color=#FFFF00>45</color>", {text("SCORE"), lineBreak(), text("45", kYellow)}},
        ParseCase{"You must watch <color=#3cae01> {0}</color> videos",
                  {text("You must watch "), text(" {0}", kGreen), text(" videos")}},
        ParseCase{"<color=\"#FF000080\">half</color>", {text("half", Color::rgba8(255, 0, 0, 128))}},
        ParseCase{"<color=#f00>r</color>", {text("r", Color::rgba8(255, 0, 0))}},
        ParseCase{"<size=50>big</size><size=50%>small</size>", {text("big", {}, 50), text("small", {}, 0, 0.5f)}},
        ParseCase{"<b>bold <color=#FFFF00>both</color></b> no",
                  {text("bold ", {}, 0, 1, true), text("both", kYellow, 0, 1, true), text(" no")}},
        ParseCase{"<color=#FFFF00>a<color=#3cae01>b</color>c</color>",
                  {text("a", kYellow), text("b", kGreen), text("c", kYellow)}},
        ParseCase{"<sprite=\"Nums\" name=\"7\">x", {sprite("Nums", "7"), text("x")}},
        ParseCase{"<sprite name=coin> 5", {sprite("", "coin"), text(" 5")}},
        ParseCase{"done.\r\nNext", {text("done."), lineBreak(), text("Next")}},
        // What is not markup stays text.
        ParseCase{"a < b and c > d", {text("a < b and c > d")}}, ParseCase{"<i>x</i>", {text("<i>x</i>")}},
        ParseCase{"<color=yellowish>x</color>", {text("<color=yellowish>x</color>")}},
        ParseCase{"</color>stray", {text("</color>stray")}}, ParseCase{"<size=-3>x", {text("<size=-3>x")}},
        ParseCase{"<sprite>", {text("<sprite>")}}, ParseCase{"open <color=#FFFF00", {text("open <color=#FFFF00")}},
        ParseCase{"<<color=#FFFF00>y</color>", {text("<"), text("y", kYellow)}}, ParseCase{"", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RichTextColor, HexColoursOfEveryLength) {
  EXPECT_EQ(parseHexColor("#102030"), Color::rgba8(0x10, 0x20, 0x30));
  EXPECT_EQ(parseHexColor("#10203040"), Color::rgba8(0x10, 0x20, 0x30, 0x40));
  // In the short forms each digit is doubled, so a becomes aa. A fourth digit, or a fourth pair,
  // is alpha.
  EXPECT_EQ(parseHexColor("#abc"), Color::rgba8(0xaa, 0xbb, 0xcc));
  EXPECT_EQ(parseHexColor("#abcd"), Color::rgba8(0xaa, 0xbb, 0xcc, 0xdd));
  // Covers a missing hash, digit counts that fit no form, such as five or ten, and letters that
  // are not hex digits. Each must give no colour at all.
  for (const char* bad : {"", "#", "102030", "#12345", "#GGGGGG", "#1020304050"})
    EXPECT_FALSE(parseHexColor(bad)) << bad;
}

}  // namespace
}  // namespace eng::ui
