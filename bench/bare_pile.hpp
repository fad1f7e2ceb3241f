#pragma once
// A pile of the board's balls in plain Box2D, written apart from the game and the engine (it reads
// nothing of theirs but the board's layout): the board's walls and floor, 200 balls of the balls'
// radius, material, density and pull, the engine's gravity and iterations, every ball awake. What
// a physics step of the board's pile costs when nothing but Box2D runs: the speed report's check
// on its own floor.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/board/board/board_template.hpp"

namespace bench_support {

struct BarePile {
  // The ball template: a circle of radius 0.5, density 1, friction 0.25, bounciness 0.05, gravity
  // scale 1.6, the engine's default angular drag of 0.05, scaled by grade (0.7 + 0.1 x grade; a
  // full board is filled with grades 1, 2 and 3 in turn); the walls: the engine's default friction
  // of 0.4; the engine's world: gravity 9.81 down, 8 velocity and 3 position iterations, no bounce
  // below 1 unit/s.
  static constexpr float kRadius = 0.5f, kFriction = 0.25f, kWallFriction = 0.4f, kRestitution = 0.05f, kGravityScale = 1.6f,
                         kAngularDamping = 0.05f, kGravity = -9.81f, kRestitutionThreshold = 1.0f;
  static constexpr float kScaleMin = 0.7f, kScalePerGrade = 0.1f;
  static constexpr int kVelocityIterations = 8, kPositionIterations = 3;

  explicit BarePile(int balls = 200) : world_({0, kGravity}) {
    using L = game::BoardLayout;
    // Every ball stays awake, as in the report's frames: nothing is put to sleep.
    world_.SetAllowSleeping(false);
    const float half = L::kInnerHalfWidth + L::kWallThickness / 2;
    const float wallHeight = L::kWallTopY - L::kFloorY + L::kWallThickness;
    const float wallMid = (L::kWallTopY + L::kFloorY - L::kWallThickness) / 2;
    wall({-half, wallMid}, {L::kWallThickness / 2, wallHeight / 2});
    wall({half, wallMid}, {L::kWallThickness / 2, wallHeight / 2});
    wall({0, L::kFloorY - L::kWallThickness / 2}, {L::kInnerHalfWidth + L::kWallThickness, L::kWallThickness / 2});
    // Rows of balls from the floor up, as a full board is filled, then let fall and settle.
    int n = 0;
    for (float y = L::kFloorY + 0.5f; n < balls; y += 0.95f)
      for (float x = -L::kInnerHalfWidth + 0.5f; x < L::kInnerHalfWidth - 0.5f && n < balls; x += 1.0f, ++n)
        ball({x + 0.1f * (n % 2), y}, kRadius * (kScaleMin + kScalePerGrade * static_cast<float>(1 + n % 3)));
  }

  void step() { world_.Step(1.0f / 60.0f, kVelocityIterations, kPositionIterations); }
  int contacts() { return world_.GetContactCount(); }
  b2World& world() { return world_; }

  // Microseconds per step over `steps` steps.
  double microsPerStep(int steps) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() * 1e6 / steps;
  }

 private:
  void wall(b2Vec2 at, b2Vec2 half) {
    b2BodyDef def;
    def.position = at;
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = kWallFriction;
    body->CreateFixture(&fd);
  }
  void ball(b2Vec2 at, float radius) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.gravityScale = kGravityScale;
    def.angularDamping = kAngularDamping;
    b2Body* body = world_.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = kFriction;
    fd.restitution = kRestitution;
    fd.restitutionThreshold = kRestitutionThreshold;
    body->CreateFixture(&fd);
  }

  b2World world_;
};

}  // namespace bench_support
