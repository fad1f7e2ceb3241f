/*
 * Runs the same pile of balls twice and compares hashes of their whole motion, down to the last
 * bit. Each run builds its own engine and clock, so nothing carries over between them. Every
 * position and rotation is folded into one running hash after each frame, which makes a brief
 * difference show even if the piles end up alike.
 */
#include <cstdint>
#include <cstring>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

// FNV-1a over the four bytes of the float, lowest first. Working on the bits instead of the value
// tells 0 from -0. The hash is passed on from call to call, so the order of the values matters
// too.
std::uint64_t fnv(std::uint64_t h, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) {
    h ^= (bits >> (8 * i)) & 0xffu;
    h *= 1099511628211ull;
  }
  return h;
}

// A pile of circles dropped into a walled box, stepped through real frames; returns a hash of
// every ball's position and rotation after each step.
std::uint64_t runPile(int balls, int steps) {
  auto clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  Physics2D& physics = Physics2D::of(engine);
  auto box = [&](Vec2 c, Vec2 s) {
    GameObject* go = engine.createObject("wall");
    go->transform().setPosition(c);
    go->addComponent<BoxCollider2D>()->setSize(s);
  };
  box({0, -0.5f}, {10, 1});
  box({-4.5f, 5}, {1, 10});
  box({4.5f, 5}, {1, 10});
  std::vector<GameObject*> pile;
  for (int i = 0; i < balls; ++i) {
    GameObject* go = engine.createObject("ball");
    // Rows of 14, with odd rows shifted by 0.2: ball 15 is in row 1, column 1, at x = -3.5 + 0.5 +
    // 0.2 = -2.8 and y = 1.05.
    go->transform().setPosition({-3.5f + (i % 14) * 0.5f + (i / 14 % 2) * 0.2f, 0.5f + (i / 14) * 0.55f});
    go->addComponent<Rigidbody2D>();
    go->addComponent<CircleCollider2D>()->setRadius(0.2f + 0.05f * static_cast<float>(i % 3));
    pile.push_back(go);
  }
  std::uint64_t h = 1469598103934665603ull;
  for (int s = 0; s < steps; ++s) {
    clock->advance(1.0 / 60.0);
    engine.frame();
    for (GameObject* go : pile) {
      h = fnv(h, go->transform().position().x);
      h = fnv(h, go->transform().position().y);
      h = fnv(h, go->transform().rotation());
    }
  }
  // Each frame must have made exactly one physics step, or the hash would not sample every step.
  EXPECT_EQ(physics.stepCount(), steps);
  return h;
}

TEST(Determinism, APileRunTwiceIsBitIdentical) {
  std::uint64_t first = runPile(100, 600);
  std::uint64_t second = runPile(100, 600);
  EXPECT_EQ(first, second);
  // One ball fewer must change the hash, which rules out a hash that ignores its input.
  EXPECT_NE(first, runPile(99, 600));
}

}  // namespace
}  // namespace physics_test
