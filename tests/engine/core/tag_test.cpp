/*
 * Checks that a tag name maps to one id and back, and that an object's tag compares the same by id
 * as by name.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/tag.hpp"

namespace eng {
namespace {

TEST(TagId, OneNameOneIdAndBack) {
  const TagId ball = TagId::of("Ball"), again = TagId::of(std::string("Ba") + "ll"), other = TagId::of("Wall");
  EXPECT_EQ(ball, again);
  EXPECT_NE(ball, other);
  EXPECT_EQ(ball.name(), "Ball");
  // A default id is the id of "Untagged", which a new object also carries until setTag is called.
  EXPECT_EQ(TagId(), TagId::of("Untagged"));
  EXPECT_EQ(TagId().name(), "Untagged");
}

TEST(TagId, AnObjectComparesByIdAsByName) {
  Engine engine;
  GameObject* go = engine.createObject("thing");
  EXPECT_TRUE(go->compareTag(TagId()));
  go->setTag("Ball");
  EXPECT_TRUE(go->compareTag(TagId::of("Ball")));
  EXPECT_TRUE(go->compareTag("Ball"));
  EXPECT_FALSE(go->compareTag(TagId()));
  EXPECT_EQ(go->tagId().name(), go->tag());
}

}  // namespace
}  // namespace eng
