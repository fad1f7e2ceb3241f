// The spare utilities that are plain values and tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/io/preferences.hpp"
#include "game/shell/spare/array_helper.hpp"
#include "game/shell/spare/array_td.hpp"
#include "game/shell/spare/format_float.hpp"
#include "game/shell/spare/parabola_helper.hpp"
#include "game/shell/spare/quadtree.hpp"
#include "game/shell/spare/rate_util.hpp"
#include "game/shell/spare/sort_ui_helper.hpp"
#include "game/shell/spare/utils.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using namespace game;

TEST(SpareFormatFloat, TextsOfTheExamplesAndOfScalesFarPastTheLetters) {
  struct Case {
    FormatFloat value;
    BigFloatFormat format;
    const char* text;
  };
  // The second constructor argument is a power of ten. Suffixes step by three powers, and the
  // letter pairs begin with aa at 15: 1.5 with 16 becomes 15.00aa. One run of 26 pairs ends with
  // az at 90, so 91 gives 70.00az and 93 starts the next run with ba. 万 stands for ten thousand,
  // hence 1.23 for 12345. A format value that is not handled gives an empty text.
  const Case cases[] = {
      {FormatFloat(1234567), BigFloatFormat::UseLetters, "1.23M"},
      {FormatFloat(999), BigFloatFormat::UseLetters, "999.00"},
      {FormatFloat(0), BigFloatFormat::UseLetters, "0"},
      {FormatFloat(0), BigFloatFormat::Scientific, "0"},
      {FormatFloat(12345), BigFloatFormat::ChineseAndLetters, "1.23万"},
      {FormatFloat(1.5, 16), BigFloatFormat::ChineseAndLetters, "15.00aa"},
      {FormatFloat(7, 93), BigFloatFormat::UseLetters, "7.00ba"},
      {FormatFloat(7, 91), BigFloatFormat::UseLetters, "70.00az"},
      {FormatFloat(1234567), static_cast<BigFloatFormat>(7), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(c.format), c.text) << c.text;
  // However large the scale, the suffix letters stay inside their alphabet.
  for (double scale : {1e6, 1e12, 1e300}) {
    // An exponent of 1e300 fits no integer type, so a letter index can't be had from it by a plain
    // cast.
    const std::string t = FormatFloat(1, scale).ToString();
    ASSERT_FALSE(t.empty());
    // The digits and the point are not in LETTERS, so the first match is where the suffix starts,
    // and everything after it is checked.
    const std::size_t suffix = t.find_first_of(FormatFloat::LETTERS);
    ASSERT_NE(suffix, std::string::npos) << t;
    for (char ch : t.substr(suffix)) EXPECT_TRUE(ch >= 'a' && ch <= 'z') << t;
  }
}

TEST(SpareUtils, ScoreTextsStayInsideTheirSuffixTable) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{1234567, "1.23M"}, {999, "999"},        {1000, "1.00K"},  {0, "0"},
                        {1.5e12, "1.50T"},  {4.2e21, "4.20Y"},   {9.9e26, "990.00B"}};
  for (const auto& c : cases) EXPECT_EQ(Utils::ConvertScoreString(c.value), c.text) << c.value;
  EXPECT_EQ(Utils::ScoreSuffixes().size(), 86u);
  // From a at index 8 to bz at index 85 there are 78 entries, which is three runs of 26: the
  // single letters, then the pairs starting with a and with b.
  EXPECT_EQ(Utils::ScoreSuffixes()[8], "a");
  EXPECT_EQ(Utils::ScoreSuffixes()[85], "bz");
  // 1e300 has 101 groups of digits, far past the 86 suffixes: the last one is kept.
  const std::string huge = Utils::ConvertScoreString(1e300);
  EXPECT_EQ(huge.substr(huge.size() - 2), "bz");
  // Infinity has no finite number of digit groups, so it gets the same text as zero.
  EXPECT_EQ(Utils::ConvertScoreString(std::numeric_limits<double>::infinity()), "0");
}

TEST(SpareUtils, NodeColoursTextsAndSizes) {
  EXPECT_EQ(Utils::ConvertNodeColor(13), "#e5a87e");
  EXPECT_EQ(Utils::ConvertLevelColor(0), "#fecd6e");
  // In C++ the remainder of a negative number is negative or zero, so it can't serve as an index
  // as it stands.
  EXPECT_EQ(Utils::ConvertNodeColor(-3), "#f4727e") << "a negative remainder takes the last colour";
  EXPECT_TRUE(Utils::ConvertNodeType(25));
  EXPECT_FALSE(Utils::ConvertNodeType(15));
  EXPECT_EQ(Utils::ConvertNodeString(10), "1024");
  EXPECT_EQ(Utils::ConvertNodeString(1), "2");
  // The text is two to the given power. 2^60 is 1152921504606846976, too long for plain digits
  // here, so it appears in scientific form with 16 significant digits.
  EXPECT_EQ(Utils::ConvertNodeString(60), "1.152921504606847E+18");
  // The size depends on the length of the text, not on its value: one to five characters give 10,
  // 8, 6, 5 and 4. The empty text and six characters fall back to 6.
  const std::pair<const char*, int> sizes[] = {{"2", 10}, {"64", 8}, {"512", 6}, {"2048", 5}, {"16384", 4}, {"131072", 6}, {"", 6}};
  for (auto [text, size] : sizes) EXPECT_EQ(Utils::ConvertNodeFontSize(text), size) << text;
  EXPECT_EQ(Utils::ConvertPreviewFontSize("2"), 70);
  EXPECT_EQ(Utils::ConvertPreviewFontSize("16384"), 35);
  // Six characters are past the preview's sizes too and get the same fallback of 6.
  EXPECT_EQ(Utils::ConvertPreviewFontSize("131072"), 6);
}

TEST(SpareUtils, LocalDayZeroInSecondsOrMilliseconds) {
  // 2026-01-01T10:00:00Z at UTC+1 and at UTC-11 (still 2025-12-31 there).
  EXPECT_EQ(Utils::GetLocalDayZero(true, 1767261600, 3600), 1767222000);
  // The flag picks seconds or milliseconds. Midnight at UTC+1 is 23:00Z on the day before,
  // 1767225600 - 3600 = 1767222000 seconds, given here times 1000.
  EXPECT_EQ(Utils::GetLocalDayZero(false, 1767261600, 3600), 1767222000000);
  // At UTC-11 it is 23:00 on 31 December, so the day began at 11:00Z on that date: one day back
  // from 1767225600 and eleven hours forward.
  EXPECT_EQ(Utils::GetLocalDayZero(true, 1767261600, -11 * 3600), 1767225600 - 86400 + 11 * 3600);
}

TEST(SpareArrayTD, IndexesCoordinatesAndDistinctRandomCoordinates) {
  ArrayTD<int> grid(3, 4);
  EXPECT_EQ(grid.Count(), 12);
  // Cells are numbered along the second coordinate first, so the index is x * 4 + y: 7 is 1 * 4 +
  // 3.
  EXPECT_EQ(grid.IndexToCoord(7), (Vector2Int{1, 3}));
  EXPECT_EQ(grid.Index(1, 3), 7);
  EXPECT_TRUE(grid.IsCoordError(3, 0));
  EXPECT_TRUE(grid.IsCoordError(0, -1));
  EXPECT_FALSE(grid.IsCoordError(2, 3));
  int out = 0;
  // A false result does not mean that the coordinate is out of range: a cell inside the grid that
  // was never set gives it too.
  EXPECT_FALSE(grid.TryGetValue(1, 1, out)) << "nothing there yet";
  grid[{1, 1}] = 9;
  EXPECT_TRUE(grid.TryGetValue(1, 1, out));
  EXPECT_EQ(out, 9);
  EXPECT_EQ(grid.GetValueByIndex(5), 9);
  EXPECT_FALSE(grid.TryGetValue(5, 5, out));

  eng::Random random(7);
  // Asking for all 12 cells is the hardest case that can still succeed: a single repeat would
  // leave the set below with fewer than 12 indexes.
  auto all = grid.RanDiffCoords(12, random);
  std::set<int> seen;
  for (auto c : all) seen.insert(grid.Index(c.x, c.y));
  EXPECT_EQ(seen.size(), 12u);
  // Caught by hand because the message is compared as well as the type. FAIL() is reached only if
  // the call did not throw.
  try {
    grid.RanDiffCoords(13, random);
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "rancount 超过了 最大数量");
  }
}

TEST(SpareArrayHelper, PicksDifferentPositionsAndEndsEvenOnEqualItems) {
  eng::Random random(3);
  const std::vector<int> same{5, 5, 5, 5};
  EXPECT_EQ(ArrayHelper::Rand(same, 3, random), (std::vector<int>{5, 5, 5})) << "returns, never waits for a new value";
  const std::vector<int> items{1, 2, 3, 4, 5, 6};
  auto picked = ArrayHelper::Rand(items, 4, random);
  EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
  // Asking for as many items as there are, or more, returns all of them in their own order,
  // without shuffling.
  EXPECT_EQ(ArrayHelper::Rand(items, 6, random), items);
  EXPECT_EQ(ArrayHelper::Rand(items, 9, random), items);
  EXPECT_TRUE(ArrayHelper::Rand(items, -1, random).empty());
}

TEST(SpareParabola, TheArcUsesTheTimeAsGivenTheWayAcrossIsClamped) {
  // Halfway along, the arc adds 4 * 2 * (0.5 - 0.25) = 2 to the straight line's height of 2.
  auto mid = ParabolaHelper::Parabola(eng::Vec3{0, 0, 0}, eng::Vec3{10, 4, 2}, 2, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 5);
  EXPECT_FLOAT_EQ(mid.y, 2 + 2);
  EXPECT_FLOAT_EQ(mid.z, 1);
  // At time 1.5 the way across stops at the end, 10, but the arc goes on: 8 * (1.5 - 2.25) = -6,
  // below the end point.
  auto past = ParabolaHelper::Parabola(eng::Vec2{0, 0}, eng::Vec2{10, 0}, 2, 1.5f);
  EXPECT_FLOAT_EQ(past.x, 10);
  EXPECT_FLOAT_EQ(past.y, 4 * 2 * (1.5f - 2.25f));
}

TEST(SpareQuadtree, NodesByDepthInTheOrderTheDepthsCame) {
  Quadtree<std::string> tree;
  auto* root = tree.AddNode(0, nullptr, ETreeNodeDir::LeftTop, "root");
  auto* a = tree.AddNode(1, root, ETreeNodeDir::LeftTop, "a");
  tree.AddNode(1, root, ETreeNodeDir::RightBottom, "b");
  tree.AddNode(2, a, ETreeNodeDir::RightTop, "a1");
  EXPECT_EQ(tree.Root(), root);
  EXPECT_EQ(tree.Count(), 4);
  EXPECT_EQ(tree.MaxDeep(), 2);
  EXPECT_EQ(tree.GetDeepCount(1), 2);
  EXPECT_EQ(tree.GetDeepCount(5), 0);
  EXPECT_EQ(tree.ToList(), (std::vector<std::string>{"root", "a", "b", "a1"}));
  EXPECT_EQ(root->GetQuadTreeInfoByDir(ETreeNodeDir::RightBottom)->Value, "b");
  EXPECT_EQ(root->GetQuadTreeInfoByDir(ETreeNodeDir::RightTop), nullptr);
  // Root on a node is its parent, not the top of the tree: for a1 it is a.
  EXPECT_EQ(a->GetQuadTreeInfoByDir(ETreeNodeDir::RightTop)->Root, a);
  tree.Clear();
  EXPECT_EQ(tree.Root(), nullptr);
  // An empty tree reports -1, since 0 is already the depth of a tree with only its root.
  EXPECT_EQ(tree.MaxDeep(), -1);
  EXPECT_TRUE(tree.ToArray().empty());
}

TEST(SpareSortUIHelper, RunsTheFrontActionOnceAndEmptyDoesNothing) {
  // The queue is static and could still hold actions from earlier use, so it is emptied before
  // anything is checked.
  SortUIHelper::Clear();
  SortUIHelper::Next();  // nothing queued: nothing happens
  std::vector<std::string> ran;
  SortUIHelper::AddToLast([&] { ran.push_back("second"); });
  SortUIHelper::AddToFrist([&] {
    ran.push_back("first");
    // This works only if an action leaves the queue before it runs. Otherwise the inner call would
    // start the same action again without end.
    SortUIHelper::Next();  // an action that moves the queue on runs the next one, not itself
  });
  SortUIHelper::AddToLast([&] { ran.push_back("third"); });
  SortUIHelper::Next();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // One Next() ran two actions, because the first called it again. The third is still waiting.
  EXPECT_EQ(SortUIHelper::Count(), 1u);
  SortUIHelper::Clear();
  SortUIHelper::Next();
  EXPECT_EQ(ran.size(), 2u);
}

TEST(SpareRateUtil, CountsInThePreferenceAndWritesOnlyWhenTheCountChanges) {
  test_support::TempFolder dir;
  const auto file = dir / "prefs.json";
  {
    auto store = std::make_shared<eng::io::Preferences>(file);
    store->setInt(RateUtil::kKey, 1);
    ASSERT_TRUE(store->save().ok());
  }
  auto store = std::make_shared<eng::io::Preferences>(file);
  RateUtil::Use(store);
  EXPECT_EQ(RateUtil::Times(), 1) << "read at the first use";
  RateUtil::CountAndCheckShow();
  // Read through a new Preferences object, so the 2 comes from the file and not from the store's
  // memory.
  EXPECT_EQ(eng::io::Preferences(file).getInt(RateUtil::kKey), 2) << "saved";

  store->setInt(RateUtil::kKey, -1);
  ASSERT_TRUE(store->save().ok());
  // Handing the store over again makes RateUtil read the count afresh. Without it the 2 counted
  // before could still be in use instead of -1.
  RateUtil::Use(store);
  const auto written = std::filesystem::last_write_time(file);
  // With the file gone, any write would bring it back, so its absence afterwards proves that
  // counting saved nothing.
  std::filesystem::remove(file);
  RateUtil::Count();
  EXPECT_EQ(RateUtil::Times(), -1);
  EXPECT_FALSE(std::filesystem::exists(file)) << "counting has ended: nothing is written";
  (void)written;
  // RateUtil is used through static calls, so the store is taken away from it before the temporary
  // folder goes.
  RateUtil::Use(nullptr);
}

}  // namespace
