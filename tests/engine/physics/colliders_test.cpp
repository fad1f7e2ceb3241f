/*
 * Checks how colliders follow their objects: shapes rebuilt from scale, offset, size and points,
 * friction and bounce taken from materials, and a solid collider turned into a trigger. Each test
 * builds a small scene with the fixture's helpers, changes one thing, then reads back bounds,
 * shape counts, point overlaps or where the bodies ended up. Tests that set a property on a
 * collider read the result with no step between, while a changed transform scale is followed by a
 * step before the shapes are read.
 */
#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using Colliders = PhysicsFixture;

TEST_F(Colliders, AGrowingBallPushesItsNeighbour) {
  staticBox("floor", {0, -0.5f}, {20, 1});
  GameObject* grower = ball("grower", {0, 0.5f});
  // With both radii at 0.5 the centres lie 1.05 apart, so a gap of 0.05 keeps the balls from
  // touching until the first one grows.
  GameObject* neighbour = ball("neighbour", {1.05f, 0.5f});
  step(60);
  // The neighbour has to be asleep here, so the push that follows also proves that a growing shape
  // wakes a body it runs into.
  ASSERT_TRUE(rb(neighbour).isSleeping());
  float x0 = neighbour->transform().position().x;
  // A tween scales the ball to twice its size over 0.2 s.
  for (int i = 1; i <= 12; ++i) {
    float s = 1 + i / 12.0f;
    grower->transform().setLocalScale({s, s, 1});
    step(1);
  }
  step(30);
  EXPECT_NEAR(col(grower).bounds().size().x, 2.0f, 1e-4f);
  // The grown ball has radius 1 and rests with its centre at y = 1, the neighbour at y = 0.5.
  // Touching centres are 1.5 apart, which leaves sqrt(1.5^2 - 0.5^2) = 1.41 sideways, some 0.36
  // more than at the start. The neighbour must take over 0.25 of that.
  EXPECT_GT(neighbour->transform().position().x, x0 + 0.25f);
  // The two no longer overlap: centres at least the sum of the radii apart.
  Vec2 d = neighbour->transform().position().xy() - grower->transform().position().xy();
  EXPECT_GT(d.length(), 1.49f);
}

TEST_F(Colliders, ScaleOfAParentScalesTheShapes) {
  GameObject* parent = engine.createObject("parent");
  parent->transform().setLocalScale({2, 3, 1});
  GameObject* box = staticBox("box", {0, 0}, {1, 1}, &parent->transform());
  Bounds2D b = col(box).bounds();
  // A unit box scaled by 2 is 2 wide, plus the polygon skin of 0.01 on either side.
  EXPECT_NEAR(b.size().x, 2.02f, 1e-4f);
  EXPECT_NEAR(b.size().y, 3.02f, 1e-4f);
  // A circle takes the larger of the two scales.
  GameObject* c = engine.createObject("c", &parent->transform());
  c->addComponent<CircleCollider2D>()->setRadius(0.5f);
  // Diameter 1 times the larger scale 3; a circle carries no extra skin.
  EXPECT_NEAR(col(c).bounds().size().x, 3.0f, 1e-4f);
  parent->transform().setLocalScale({1, 1, 1});
  step(1);
  EXPECT_NEAR(col(box).bounds().size().x, 1.02f, 1e-4f);
  EXPECT_NEAR(col(c).bounds().size().x, 1.0f, 1e-4f);
}

TEST_F(Colliders, ABallScaledFromNothingGetsItsShapeAsItGrows) {
  GameObject* b = ball("b", {0, 0});
  b->transform().setLocalScale({0, 0, 1});
  step(1);
  // A ball of zero size has no valid circle, so the collider must hold no shape at all and build
  // one once the scale allows it.
  EXPECT_EQ(col(b).shapeCount(), 0);
  b->transform().setLocalScale({0.5f, 0.5f, 1});
  step(1);
  EXPECT_EQ(col(b).shapeCount(), 1);
  EXPECT_NEAR(col(b).bounds().size().x, 0.5f, 1e-4f);
}

TEST_F(Colliders, OffsetAndSizeChangesApplyAtOnce) {
  GameObject* box = staticBox("box", {0, 0}, {1, 1});
  col(box).setOffset({3, 0});
  EXPECT_EQ(physics.overlapPoint({3, 0}), &col(box));
  EXPECT_EQ(physics.overlapPoint({0, 0}), nullptr);
  // Centred on the offset x = 3, a width of 8 covers -1 to 7, so the origin is inside again.
  box->getComponent<BoxCollider2D>()->setSize({8, 1});
  EXPECT_EQ(physics.overlapPoint({0, 0}), &col(box));
  auto* circle = ball("c", {0, 5})->getComponent<CircleCollider2D>();
  circle->setRadius(2);
  EXPECT_EQ(physics.overlapPoint({1.9f, 5}), circle);
}

TEST_F(Colliders, ConcavePolygonsAreSplitIntoConvexPieces) {
  GameObject* go = engine.createObject("L");
  auto* poly = go->addComponent<PolygonCollider2D>();
  poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // The corner at (1, 1) turns inwards, which no single convex piece can contain.
  EXPECT_GE(poly->pieceCount(), 2);
  EXPECT_EQ(poly->shapeCount(), poly->pieceCount());
  EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->overlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));  // the notch
  // Clockwise paths work the same.
  poly->setPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
  EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));
  EXPECT_TRUE(poly->overlapPoint({0.5f, 0.5f}));
}

TEST_F(Colliders, ADrumOfOnePolygonHoldsItsBalls) {
  // A ring (outer radius 5, inner 4.5) cut open at the top, as one concave outline.
  std::vector<Vec2> ring;
  const int n = 40;
  const float gap = 0.02f;  // a slit at the top, too narrow for a ball
  for (int i = 0; i <= n; ++i) {
    // The angle starts just past the top and runs almost a full turn to just before it. At radius
    // 4.5 the slit is about 2 x 0.02 x 4.5 = 0.18 wide, against a ball diameter of 0.6.
    float a = 1.5708f + gap + (6.2832f - 2 * gap) * i / n;
    ring.push_back({5 * std::cos(a), 5 * std::sin(a)});
  }
  // The inner arc is walked backwards, so the outline joins up at the slit without crossing
  // itself.
  for (int i = n; i >= 0; --i) {
    float a = 1.5708f + gap + (6.2832f - 2 * gap) * i / n;
    ring.push_back({4.5f * std::cos(a), 4.5f * std::sin(a)});
  }
  GameObject* drum = engine.createObject("drum");
  auto* wall = drum->addComponent<PolygonCollider2D>();
  wall->setPoints(ring);
  auto* body = drum->addComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Kinematic);
  EXPECT_GT(wall->shapeCount(), 10);
  std::vector<GameObject*> balls;
  // Five columns and four rows, 1 apart with radius 0.3, start clear of one another and well
  // inside the inner wall.
  for (int i = 0; i < 20; ++i) balls.push_back(ball("b" + std::to_string(i), {-2.0f + (i % 5), -1.0f + (i / 5)}, 0.3f));
  for (int i = 0; i < 240; ++i) {
    drum->transform().setLocalRotation(static_cast<float>(i));  // turning slowly
    step(1);
  }
  for (GameObject* b : balls) EXPECT_LT(b->transform().position().xy().length(), 4.5f) << b->name();
}

TEST_F(Colliders, EdgeCollidersAreSolidFromBothSides) {
  GameObject* ground = engine.createObject("ground");
  ground->addComponent<EdgeCollider2D>()->setPoints({{-5, 0}, {0, 0}, {5, 0}});
  GameObject* above = ball("above", {-1, 2}, 0.25f);
  GameObject* below = ball("below", {3, -2}, 0.25f);
  rb(below).setGravityScale(-1);
  step(120);
  // The ball's radius of 0.25 plus the edge's skin of 0.01.
  EXPECT_NEAR(above->transform().position().y, 0.26f, 0.02f);
  EXPECT_NEAR(below->transform().position().y, -0.26f, 0.02f);
  EXPECT_EQ(col(ground).shapeCount(), 2);
}

TEST_F(Colliders, MaterialsMadeAtRunTimeSetFrictionAndBounce) {
  staticBox("floor", {0, -0.5f}, {20, 1});
  auto bouncy = PhysicsMaterial2D::create("bouncy", 0.1f, 1.0f);
  GameObject* dull = ball("dull", {-3, 3});
  GameObject* lively = ball("lively", {3, 3});
  col(lively).setSharedMaterial(bouncy);
  EXPECT_FLOAT_EQ(col(lively).bounciness(), 1.0f);
  EXPECT_FLOAT_EQ(col(dull).friction(), 0.4f);
  float highest = 0;
  for (int i = 0; i < 120; ++i) {
    step(1);
    // The first fall of 2.5 units takes roughly 43 steps, so leaving out the early ones keeps the
    // starting height of 3 from passing as a bounce.
    if (i > 60) highest = std::max(highest, lively->transform().position().y);
  }
  EXPECT_GT(highest, 2.0f);
  EXPECT_LT(dull->transform().position().y, 0.6f);

  // An edit of a shared material reaches its colliders: no more bounce.
  bouncy->setBounciness(0);
  step(240);
  EXPECT_LT(lively->transform().position().y, 0.6f);
}

TEST_F(Colliders, ABodysMaterialServesCollidersWithoutTheirOwn) {
  GameObject* b = ball("b", {0, 0});
  auto m = PhysicsMaterial2D::create("LottoPhyBall", 0.1f, 0.84f);
  rb(b).setSharedMaterial(m);
  EXPECT_FLOAT_EQ(col(b).friction(), 0.1f);
  EXPECT_FLOAT_EQ(col(b).bounciness(), 0.84f);
  auto own = PhysicsMaterial2D::create("own", 0.7f, 0);
  // A collider's own material wins over the body's, and setting it leaves the body's in place.
  col(b).setSharedMaterial(own);
  EXPECT_FLOAT_EQ(col(b).friction(), 0.7f);
  EXPECT_EQ(rb(b).sharedMaterial(), m);
}

TEST_F(Colliders, IsTriggerCanBeSwitchedAtRunTime) {
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 0.5f});
  step(30);
  log.clear();
  col(floor).setIsTrigger(true);
  step(1);
  // One step delivers both the end of the collision and the start of the overlap, in that order.
  EXPECT_EQ(without(log, "tstay"), (std::vector<std::string>{"floor exit ball", "floor tenter ball"}));
  step(60);
  EXPECT_LT(b->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace physics_test
