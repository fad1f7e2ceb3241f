/*
 * Checks a simple falling body in two ways: first stepped by hand against exact numbers, then
 * moved by engine frames. Between the two it is made kinematic, which must stop it and hold it in
 * place.
 */
#include "engine/physics/falling_body.hpp"

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace {

TEST(FallingBody, FallsUnderGravityUntilMadeKinematic) {
  auto clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  auto* obj = engine.createObject("drop");
  obj->transform().setLocalPosition({1, 5, 0});
  auto* body = obj->addComponent<eng::FallingBody>();
  body->gravity = -10;
  for (int i = 0; i < 60; ++i) body->step(1.0f / 60);
  // Semi-implicit steps: v = -10, y = 5 - 10 x (61 / 120) after one second.
  EXPECT_NEAR(body->velocity().y, -10, 1e-4f);
  // Velocity is updated before position, so step n moves the body by 10 n / 3600. The sum over 60
  // steps is 18300 / 3600 = 5.083, a little more than the 5 of a continuous fall.
  EXPECT_NEAR(obj->transform().localPosition().y, 5 - 10 * 61.0f / 120, 1e-3f);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 1);
  body->setKinematic(true);
  EXPECT_FLOAT_EQ(body->velocity().y, 0);
  const float held = obj->transform().localPosition().y;
  clock->advance(0.5);
  engine.frame();
  EXPECT_FLOAT_EQ(obj->transform().localPosition().y, held);
  body->setKinematic(false);
  clock->advance(0.5);
  engine.frame();
  EXPECT_LT(obj->transform().localPosition().y, held) << "the physics steps move it";
}

}  // namespace
