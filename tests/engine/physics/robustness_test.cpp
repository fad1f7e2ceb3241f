/*
 * Drives a physics world with randomly built objects and expects it to keep running; results are
 * not compared with expected values. One generator with a fixed seed picks shapes, bodies, scales
 * and later changes, so a failing run can be repeated with the same build. Once 300 objects exist,
 * each of 60 rounds steps the world, changes one object and then runs queries, so the queries meet
 * a change that no step has followed yet.
 */
#include <cmath>
#include <random>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using Robustness = PhysicsFixture;

// Box2D is built with its assertions on: any shape, mass or query it would refuse aborts the
// test program. Random awkward inputs (slivers, near-collinear outlines, vanishing and huge
// scales, mirrored objects, far positions) must all be turned away or built safely.
TEST_F(Robustness, AwkwardShapesAndQueriesNeverTripBox2D) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<float> u(-1, 1);
  // Spread evenly over orders of magnitude, not over values: u = -1 gives 1e-6, u = 0 gives 1e-3
  // and u near 1 gives almost 1, so very small sizes turn up often.
  auto tiny = [&] { return std::pow(10.0f, -6.0f + 6.0f * (u(gen) + 1) / 2); };
  const float scales[] = {0.0f, 1e-6f, 1e-3f, 0.01f, 1.0f, -1.0f, 3.0f, 20.0f};
  staticBox("floor", {0, -0.5f}, {200, 1});
  std::vector<GameObject*> made;
  for (int i = 0; i < 300; ++i) {
    GameObject* go = engine.createObject("o" + std::to_string(i));
    go->transform().setPosition({u(gen) * 20, 5 + u(gen) * 5});
    go->transform().setLocalRotation(u(gen) * 180);
    go->transform().setLocalScale({scales[gen() % 8], scales[gen() % 8], 1});
    int kind = static_cast<int>(gen() % 5);
    // About a third of the objects carry a collider without a body. Where there is a body, its
    // mass is drawn from -2 to 2, so negative values are tried too.
    if (gen() % 3) {
      auto* body = go->addComponent<Rigidbody2D>();
      body->setBodyType(static_cast<RigidbodyType2D>(gen() % 3));
      body->setUseAutoMass(gen() % 2);
      body->setMass(u(gen) * 2);
      body->setFreezeRotation(gen() % 4 == 0);
    }
    switch (kind) {
      case 0:
        go->addComponent<CircleCollider2D>()->setRadius(tiny());
        break;
      case 1:
        go->addComponent<BoxCollider2D>()->setSize({tiny(), u(gen) * 2});
        break;
      case 2: {
        std::vector<Vec2> pts;
        int n = 3 + static_cast<int>(gen() % 10);
        // About half the points have their height cut to at most 1e-4, which makes nearly flat
        // outlines. With 3 to 12 points, some outlines also exceed the eight vertices a Box2D
        // polygon holds by default.
        for (int k = 0; k < n; ++k) pts.push_back({u(gen), gen() % 2 ? u(gen) : u(gen) * 1e-4f});
        go->addComponent<PolygonCollider2D>()->setPoints(pts);
        break;
      }
      case 3: {
        std::vector<Vec2> pts;
        for (int k = 0; k < 5; ++k) pts.push_back({k * tiny(), u(gen) * tiny()});
        go->addComponent<EdgeCollider2D>()->setPoints(pts);
        break;
      }
      default: {
        auto* c = go->addComponent<CircleCollider2D>();
        c->setRadius(0.3f);
        c->setOffset({u(gen) * 1e3f, u(gen) * 1e3f});  // far from its body's centre
        break;
      }
    }
    if (gen() % 5 == 0) go->getComponent<Collider2D>()->setIsTrigger(true);
    made.push_back(go);
  }
  for (int f = 0; f < 60; ++f) {
    step(1);
    GameObject* go = made[gen() % made.size()];
    switch (gen() % 6) {
      case 0:
        go->transform().setLocalScale({scales[gen() % 8], scales[gen() % 8], 1});
        break;
      case 1:
        go->transform().setPosition({u(gen) * 1e5f, u(gen) * 1e5f});
        break;
      case 2:
        go->setActive(!go->activeSelf());
        break;
      case 3:
        if (auto* b = go->getComponent<Rigidbody2D>()) b->setBodyType(static_cast<RigidbodyType2D>(gen() % 3));
        break;
      case 4:
        engine.destroy(go->getComponent<Collider2D>());
        break;
      default:
        go->setLayer(static_cast<int>(gen() % 40));
        break;
    }
    Vec2 p{u(gen) * 30, u(gen) * 30};
    physics.raycastAll(p, {u(gen), u(gen)}, tiny() * 1e6f);
    // Near 1e6 neighbouring floats are 0.0625 apart, so adding 1e-6 rounds back to the start and
    // the ray's two ends coincide.
    physics.raycast({1e6f, 1e6f}, {1, 0}, 1e-6f);
    physics.circleCastAll(p, tiny(), {u(gen), u(gen)}, 10);
    physics.boxCastAll(p, {tiny(), tiny()}, u(gen) * 90, {u(gen), u(gen)}, 10);
    physics.overlapCircleAll(p, tiny());
    physics.overlapBoxAll(p, {0, 0}, 0);
    std::vector<RaycastHit2D> hits;
    // An earlier round may have destroyed this object's collider, hence the null check.
    if (auto* c = made[gen() % made.size()]->getComponent<Collider2D>()) c->cast({u(gen), u(gen)}, {}, hits, 5);
  }
  SUCCEED();
}

}  // namespace
}  // namespace physics_test
