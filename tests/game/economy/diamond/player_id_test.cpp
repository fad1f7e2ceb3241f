/*
 * Runs PlayerId::Clean over a table of typed ids: blank input gives an empty string, refused input
 * gives nullopt, so a caller can tell the two apart.
 */
#include <gtest/gtest.h>

#include "game/economy/diamond/player_id.hpp"

namespace {

TEST(PlayerId, CleanTable) {
  struct Case {
    std::string typed;
    std::optional<std::string> clean;
  };
  // Length counts after trimming: 64 characters between spaces pass, 65 do not.
  const Case cases[] = {
      {"", std::string()},
      {"   \t ", std::string()},
      {"player_1", std::string("player_1")},
      {"  ab.c-d@e \r\n", std::string("ab.c-d@e")},
      {"a b", std::nullopt},
      {"id\"}&x=1", std::nullopt},
      {"../etc", std::nullopt},
      {"a.b-c_d", std::string("a.b-c_d")},
      {"名前", std::nullopt},
      {std::string(64, 'a'), std::string(64, 'a')},
      {std::string(65, 'a'), std::nullopt},
      {"  " + std::string(64, 'z') + "  ", std::string(64, 'z')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(game::PlayerId::Clean(c.typed), c.clean);
  }
}

}  // namespace
