// The redeem client's small utilities.
#include "game/economy/rdm/rdm_base.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/zoned_clock.hpp"

using game::DateTime;
using game::DateTimeKind;
using game::RdmBase;

TEST(RdmBase, MD5IsTheLowerCaseHexDigestOfTheTextsBytes) {
  EXPECT_EQ(RdmBase::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(RdmBase::MD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // The UTF-8 bytes of "é" are C3 A9: the digest of those two bytes, not of one Latin-1 byte.
  EXPECT_EQ(RdmBase::MD5("\xC3\xA9"), RdmBase::MD5(std::string("\xC3\xA9")));
  EXPECT_NE(RdmBase::MD5("\xC3\xA9"), RdmBase::MD5("\xE9"));
}

TEST(RdmBase, FromTimestampCountsSecondsFromTheEpochWithoutAZone) {
  struct Case {
    std::int64_t seconds;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {{0, 1970, 1, 1, 0, 0, 0},
                        {1767261600, 2026, 1, 1, 10, 0, 0},
                        {-1, 1969, 12, 31, 23, 59, 59},
                        {std::numeric_limits<std::int32_t>::max(), 2038, 1, 19, 3, 14, 7}};
  for (const auto& c : cases) {
    const DateTime t = RdmBase::FromTimestamp(c.seconds);
    EXPECT_EQ(t.kind(), DateTimeKind::Unspecified) << c.seconds;
    EXPECT_EQ(t.year(), c.year) << c.seconds;
    EXPECT_EQ(t.month(), c.month) << c.seconds;
    EXPECT_EQ(t.day(), c.day) << c.seconds;
    EXPECT_EQ(t.hour(), c.hour) << c.seconds;
    EXPECT_EQ(t.minute(), c.minute) << c.seconds;
    EXPECT_EQ(t.second(), c.second) << c.seconds;
  }
}

TEST(RdmBase, GetTimeZoneIsTheDevicesOffsetNowInHoursAndMinutes) {
  struct Case {
    std::int64_t offset;
    const char* text;
  };
  const Case cases[] = {{0, "+00:00"}, {8 * 3600, "+08:00"}, {-5 * 3600 - 1800, "-05:30"}, {5 * 3600 + 2700, "+05:45"},
                        {-12 * 3600, "-12:00"}, {14 * 3600, "+14:00"}};
  for (const auto& c : cases) EXPECT_EQ(RdmBase::GetTimeZone(eng::VirtualClock(0, c.offset)), c.text) << c.offset;

  // A zone with summer time answers with the offset in force at the clock's time.
  test_support::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(RdmBase::GetTimeZone(test_support::ZonedVirtualClock(1767225600000)), "+01:00");  // January
  EXPECT_EQ(RdmBase::GetTimeZone(test_support::ZonedVirtualClock(1783036800000)), "+02:00");  // July
}

TEST(RdmBase, CompareFloatOrdersNumbersAndCallsNearOnesEqual) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float a, b;
    int order;
  };
  const Case cases[] = {
      {1.0f, 2.0f, -1},          {2.0f, 1.0f, 1},        {7.3f - 5.0f, 2.3f, 0},  // a balance after a cash-out
      {0.1f, 0.1f + 5e-6f, 0},   {0.1f, 0.1f + 2e-5f, -1}, {-0.0f, 0.0f, 0},
      {inf, inf, 0},             {-inf, inf, -1},        {nan, nan, 0},
      {nan, -inf, -1},           {0.0f, nan, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(RdmBase::CompareFloat(c.a, c.b), c.order) << c.a << " vs " << c.b;
  EXPECT_EQ(RdmBase::CompareFloat(1.0f, 1.4f, 0.5f), 0) << "a wider tolerance";
}

TEST(RdmBase, SetRectPlacesTheRectangleAndKeepsItsAnchors) {
  auto clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  auto& rect = eng::ui::rectOf(*engine.createObject("Panel"));
  rect.setAnchors({0, 1}, {0, 1});
  RdmBase::SetRect(rect, 20, -40, 300, 120);
  EXPECT_EQ(rect.anchoredPosition(), (eng::Vec2{20, -40}));
  EXPECT_EQ(rect.size(), (eng::Vec2{300, 120}));
  EXPECT_EQ(rect.anchorMin(), (eng::Vec2{0, 1}));
  EXPECT_EQ(rect.anchorMax(), (eng::Vec2{0, 1}));
}
