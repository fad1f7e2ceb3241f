/*
 * Runs JsonTime::Read over a table of answer bodies: whole numbers pass, negative ones included,
 * while null, quoted, fractional, too large or malformed input gives an empty optional.
 */
#include "game/shell/time/json_time.hpp"

#include <gtest/gtest.h>

using game::JsonTime;

TEST(JsonTime, ReadsTheTimestampMemberOfTheTimeEndpointsAnswer) {
  struct Case {
    const char* body;
    std::optional<std::int64_t> timestamp;
  };
  const Case cases[] = {
      {R"({"timestamp":1767270000999})", 1767270000999},
      {R"({"other":"x","timestamp":-5})", -5},
      {R"({})", 0},  // a readable answer without the member reads as the epoch
      {R"({"timestamp":null})", std::nullopt},
      {R"({"timestamp":"1767270000000"})", std::nullopt},
      {R"({"timestamp":1.5})", std::nullopt},
      {R"({"timestamp":9223372036854775808})", std::nullopt},
      {R"([])", std::nullopt},
      {"{", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto t = JsonTime::Read(c.body);
    EXPECT_EQ(t.has_value(), c.timestamp.has_value()) << c.body;
    // Compared only when both hold a value: the line above already reports a mismatch, and an
    // empty optional must not be dereferenced.
    if (t && c.timestamp) {
      EXPECT_EQ(t->timestamp, *c.timestamp) << c.body;
    }
  }
}
