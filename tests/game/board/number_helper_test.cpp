/*
 * Tests the arithmetic behind the balls without a board or engine loop. NumberHelper turns numbers
 * into grades, draws weighted grades for dropped balls and supplies outline colours;
 * SpecialBallData keeps the quota that decides when a special ball is due. The cases are tables of
 * inputs and expected results, and the quota table replays short strings of operations on a fresh
 * object.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/random.hpp"
#include "game/board/ball/number_helper.hpp"
#include "game/board/ball/special_ball_data.hpp"

namespace {

using game::NumberHelper;

TEST(NumberHelper, PowerOfTwo) {
  struct Case {
    int number;
    bool roundDown;
    int expected;
  };
  // An exact power gives the same exponent in both directions, while 24 lies between 16 and 32 and
  // gives 4 rounded down or 5 rounded up. The odd one is 1: it gives 0 rounded down but 1 rounded
  // up.
  const Case cases[] = {{16, true, 4},   {24, true, 4},    {10, true, 3},     {2048, true, 11}, {3072, true, 11},
                        {2, true, 1},    {1, true, 0},     {24, false, 5},    {16, false, 4},   {4096, true, 12},
                        {1, false, 1},   {3, true, 1},     {3, false, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(NumberHelper::GetExpOfTwo(c.number, c.roundDown), c.expected) << c.number << " " << c.roundDown;
}

TEST(NumberHelper, WeightRangesAndBoundsFollowTheBiggestBall) {
  const std::pair<int, int> bounds[] = {{1, 19}, {7, 19}, {8, 22}, {9, 24}, {10, 24}, {11, 24}};
  for (auto [maxGrade, bound] : bounds) EXPECT_EQ(NumberHelper::WeightBound(maxGrade), bound) << maxGrade;
  // Each grade owns a run of draws as long as its weight: 10 for grade 1, then 5, 4, 3 and 2. The
  // bounds above are sums of these, such as 10 + 5 + 4 = 19 for three grades. Draws outside 0 to
  // 23 fall back to grade 1.
  const std::pair<int, int> draws[] = {{0, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}, {18, 3}, {19, 4}, {21, 4},
                                       {22, 5}, {23, 5}, {24, 1}, {-1, 1}};
  for (auto [r, grade] : draws) EXPECT_EQ(NumberHelper::GradeOfDraw(r), grade) << r;
}

TEST(NumberHelper, DropGradesComeInTheConfiguredRatio) {
  struct Case {
    int maxGrade;
    std::map<int, double> share;
  };
  const Case cases[] = {{7, {{1, 10 / 19.0}, {2, 5 / 19.0}, {3, 4 / 19.0}}},
                        {8, {{1, 10 / 22.0}, {2, 5 / 22.0}, {3, 4 / 22.0}, {4, 3 / 22.0}}},
                        {11, {{1, 10 / 24.0}, {2, 5 / 24.0}, {3, 4 / 24.0}, {4, 3 / 24.0}, {5, 2 / 24.0}}}};
  for (const auto& c : cases) {
    // The fixed seed makes the shares repeat from run to run, so the 0.01 tolerance cannot fail by
    // chance now and then.
    eng::Random random(7);
    std::map<int, int> seen;
    const int n = 24000;
    for (int i = 0; i < n; ++i) ++seen[NumberHelper::RanBallGrade(c.maxGrade, random)];
    // Must come before the share checks: seen[grade] inserts a missing grade and would hide that
    // it was never drawn.
    EXPECT_EQ(seen.size(), c.share.size()) << c.maxGrade;
    for (auto [grade, share] : c.share) EXPECT_NEAR(seen[grade] / double(n), share, 0.01) << c.maxGrade << " " << grade;
  }
}

TEST(NumberHelper, OutlineColours) {
  EXPECT_EQ(NumberHelper::GetColorByGrade(1), eng::Color::rgba8(0x39, 0xee, 0xff));
  EXPECT_EQ(NumberHelper::GetColorByGrade(9), eng::Color::white());
  EXPECT_EQ(NumberHelper::GetColorByGrade(11), eng::Color::rgba8(0xff, 0xd2, 0x4c));
  eng::Color c;
  // Colours are refused without the leading # and with digits that are not hexadecimal.
  EXPECT_FALSE(NumberHelper::ParseHtmlColor("39eeff", c));
  EXPECT_FALSE(NumberHelper::ParseHtmlColor("#zzzzzz", c));
}

// Each row: an operation sequence from a fresh quota (max 2, 1 merge per drop, 2 initial drops).
TEST(SpecialBallData, QuotaRules) {
  struct Case {
    const char* ops;  // R reset, L link, D drop, X destroyed, A add once, M min one
    int exist, hasDes, need;
  };
  // In RDDXL two drops use up the initial two, X leaves one on the board, and one link makes one
  // ball due. A further L adds nothing, because one present and one due already reach the maximum
  // of 2.
  const Case cases[] = {{"R", 0, 0, 2},     {"RDD", 2, 0, 0},   {"RDDL", 2, 0, 0},  {"RDDXL", 1, 0, 1},
                        {"RDDXLL", 1, 0, 1}, {"RDDXXM", 0, 0, 1}, {"RDDXXMM", 0, 0, 1}, {"RDDXA", 1, 0, 1},
                        {"RDDXAA", 1, 0, 1}, {"RDDD", 2, 0, 0},   {"RX", 0, 0, 2}};
  for (const auto& c : cases) {
    game::SpecialBallData q(2, 1, 2);
    for (const char* p = c.ops; *p; ++p) switch (*p) {
        case 'R': q.Reset(); break;
        case 'L': q.LinkDes(); break;
        case 'D': q.OnDropBall(); break;
        case 'X': q.OnDesBall(); break;
        case 'A': q.TryAddNeedDropOnce(); break;
        case 'M': q.TrySetNeedDropMinOne(); break;
      }
    EXPECT_EQ(q.ExistCount, c.exist) << c.ops;
    EXPECT_EQ(q.HasDesTimes, c.hasDes) << c.ops;
    EXPECT_EQ(q.NeedDropCount, c.need) << c.ops;
  }
}

TEST(SpecialBallData, GiftQuotaNeedsThirtyLinkedMerges) {
  game::SpecialBallData gift(1, 30, 0);
  gift.Reset();
  for (int i = 0; i < 29; ++i) gift.LinkDes();
  EXPECT_EQ(gift.NeedDropCount, 0);
  EXPECT_EQ(gift.HasDesTimes, 29);
  gift.LinkDes();
  EXPECT_EQ(gift.NeedDropCount, 1);
  EXPECT_EQ(gift.HasDesTimes, 0);
}

}  // namespace
