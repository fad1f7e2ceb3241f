/*
 * Checks that a sprite renderer set to solid fill draws a plain coloured quad from its draw size,
 * with no sprite set. Each test runs a frame and reads the calls recorded by the null device.
 */
#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace eng::test {
namespace {

class SolidFillTest : public RenderFixture {};

TEST_F(SolidFillTest, ASolidFillIsOneUntexturedQuadOfItsDrawSizeAndColour) {
  addCamera("Main Camera", 9.6f, {0, 0, -10});
  GameObject* g = engine.createObject("wall");
  g->transform().setPosition({1, 2, 0});
  auto* r = g->addComponent<SpriteRenderer>();
  r->setSolidFill(true);
  r->setDrawSize({2, 1});
  r->setColor({0, 0, 1, 1});
  frame();
  ASSERT_EQ(nullDevice->frameDrawCalls().size(), 1u);
  const auto& call = nullDevice->frameDrawCalls()[0];
  EXPECT_TRUE(call.texture.expired()) << "no texture";
  ASSERT_EQ(call.vertices.size(), 4u);
  // 100 pixels a unit: 200 x 100 pixels centred on canvas (640, 760).
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  // Takes the extents over all four corners, so the test does not depend on the order in which
  // they are emitted.
  for (const Vertex& v : call.vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
    EXPECT_EQ(v.color, (Rgba8{0, 0, 255, 255}));
  }
  EXPECT_NEAR(x0, 540, 1e-3f);
  EXPECT_NEAR(x1, 740, 1e-3f);
  EXPECT_NEAR(y0, 710, 1e-3f);
  EXPECT_NEAR(y1, 810, 1e-3f);
}

TEST_F(SolidFillTest, WithoutASizeOrWhenFadedOutItDrawsNothing) {
  addCamera();
  auto* r = engine.createObject("bar")->addComponent<SpriteRenderer>();
  r->setSolidFill(true);
  frame();
  EXPECT_TRUE(nullDevice->frameDrawCalls().empty());
  // With a size set, zero alpha is the only reason left for the second frame to draw nothing.
  r->setDrawSize({1, 1});
  r->setColor({1, 1, 1, 0});
  frame();
  EXPECT_TRUE(nullDevice->frameDrawCalls().empty());
}

}  // namespace
}  // namespace eng::test
