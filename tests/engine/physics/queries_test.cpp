/*
 * Checks what physics queries find: points, rays, swept circles and boxes, overlap areas, and
 * casts of a collider along a direction. Every test starts from three static unit boxes in a row,
 * each on a layer of its own, so that a mask can pick out single boxes. Expected distances follow
 * from the box faces, with tolerances wide enough for Box2D's polygon skin. Some tests add further
 * objects or flip a global query setting, which lasts only for that test because the fixture is
 * built anew.
 */
#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

// Three unit boxes at x = 0, 2 and 4 on the layers Default, "UIBall" and "UIRewardBall".
struct Queries : PhysicsFixture {
  GameObject *a, *b, *c;
  int ballLayer = 8, rewardLayer = 9;
  void SetUp() override {
    // The names must be defined before a test builds a mask from them, as unknown names add
    // nothing to it.
    physics.layers().define(ballLayer, "UIBall");
    physics.layers().define(rewardLayer, "UIRewardBall");
    a = staticBox("a", {0, 0}, {1, 1});
    b = staticBox("b", {2, 0}, {1, 1});
    b->setLayer(ballLayer);
    c = staticBox("c", {4, 0}, {1, 1});
    c->setLayer(rewardLayer);
    step(1);
  }
  LayerMask mask(std::initializer_list<std::string_view> n) { return physics.layers().mask(n); }
};

TEST_F(Queries, PointCastsFilterByLayer) {
  EXPECT_EQ(physics.overlapPoint({0.2f, 0.2f}), &col(a));
  EXPECT_EQ(physics.overlapPoint({2, 0}), &col(b));
  EXPECT_EQ(physics.overlapPoint({2, 0}, mask({"UIRewardBall"})), nullptr);
  EXPECT_EQ(physics.overlapPoint({4, 0}, mask({"UIRewardBall"})), &col(c));
  // The point falls in the gap between the faces at x = 0.5 and x = 1.5.
  EXPECT_EQ(physics.overlapPoint({1, 0}), nullptr);
  // A ray of no length is a point cast.
  RaycastHit2D hit = physics.raycast({2.1f, 0.1f}, {0, 0}, 0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(b));
  EXPECT_EQ(hit.fraction, 0);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Queries, PointCastsSkipIgnoreRaycastByDefault) {
  GameObject* d = staticBox("d", {0, 3}, {1, 1});
  d->setLayer(2);
  EXPECT_EQ(physics.overlapPoint({0, 3}), nullptr);
  // Layer 2 is left out of the default mask, so it must be asked for explicitly.
  EXPECT_EQ(physics.overlapPoint({0, 3}, LayerMask::all()), &col(d));
}

TEST_F(Queries, OverlappingCollidersComeLowestZFirstThenOldestFirst) {
  GameObject* top = staticBox("top", {0, 0}, {1, 1});
  GameObject* front = staticBox("front", {0, 0}, {1, 1});
  front->transform().setPosition({0, 0, -1});
  // The front box is the newest but has the lowest z, so it leads. The other two share z = 0, and
  // there the older one comes first.
  EXPECT_EQ(names(physics.overlapPointAll({0, 0})), (std::vector<std::string>{"front", "a", "top"}));
  (void)top;
}

TEST_F(Queries, RaycastsReportTheFirstOrAllHits) {
  RaycastHit2D hit = physics.raycast({-5, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(a));
  // Box2D rounds polygons by a skin of 0.01.
  EXPECT_NEAR(hit.point.x, -0.5f, 0.011f);
  // From x = -5 to the left face at -0.5 is 4.5 units, or 0.225 of the ray's length. The normal
  // points back at the ray's origin.
  EXPECT_NEAR(hit.distance, 4.5f, 0.011f);
  EXPECT_NEAR(hit.fraction, 4.5f / 20, 0.001f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);

  auto all = physics.raycastAll({-5, 0}, {1, 0}, 20);
  ASSERT_EQ(all.size(), 3u);
  // All hits come sorted along the ray, nearest first.
  EXPECT_EQ(all[0].collider, &col(a));
  EXPECT_EQ(all[1].collider, &col(b));
  EXPECT_EQ(all[2].collider, &col(c));

  hit = physics.raycast({-5, 0}, {1, 0}, 20, mask({"UIRewardBall"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(c));
  EXPECT_FALSE(physics.raycast({-5, 0}, {1, 0}, 3));    // too short
  EXPECT_FALSE(physics.raycast({-5, 0}, {-1, 0}, 20));  // the other way
  EXPECT_EQ(physics.raycastAll({-5, 0}, {1, 0}, 20, mask({"UIBall", "UIRewardBall"})).size(), 2u);
}

TEST_F(Queries, ARayStartingInsideAColliderHitsItAtOnce) {
  RaycastHit2D hit = physics.raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(a));
  EXPECT_EQ(hit.fraction, 0);
  // With this off, the collider around the starting point is passed over and the ray goes on to
  // the next box.
  physics.setQueriesStartInColliders(false);
  hit = physics.raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(b));
}

TEST_F(Queries, QueriesSeeTriggersUnlessToldNot) {
  col(b).setIsTrigger(true);
  EXPECT_EQ(physics.overlapPoint({2, 0}), &col(b));
  physics.setQueriesHitTriggers(false);
  EXPECT_EQ(physics.overlapPoint({2, 0}), nullptr);
  // Box b is now left out of ray queries as well, so two of the three remain.
  EXPECT_EQ(physics.raycastAll({-5, 0}, {1, 0}, 20).size(), 2u);
}

TEST_F(Queries, CircleAndBoxCasts) {
  RaycastHit2D hit = physics.circleCast({-5, 0}, 0.5f, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(a));
  // The distance is how far the centre travels: it stops at x = -1, one radius before the face at
  // -0.5. The centroid is that centre, while the point lies on the surface that was hit.
  EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
  EXPECT_NEAR(hit.centroid.x, -1.0f, 0.03f);
  EXPECT_NEAR(hit.point.x, -0.5f, 0.03f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 0, 1e-3f);

  hit = physics.circleCast({-5, 0}, 0.5f, {1, 0}, 20, mask({"UIBall"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(b));
  // The mask lets the circle pass through a. The left face of b is at 1.5, so the centre stops at
  // 1.0, 6 units from the start.
  EXPECT_NEAR(hit.distance, 6.0f, 0.03f);

  EXPECT_EQ(physics.circleCastAll({-5, 0}, 0.5f, {1, 0}, 20).size(), 3u);
  EXPECT_FALSE(physics.circleCast({-5, 2}, 0.5f, {1, 0}, 20));  // passes above

  hit = physics.boxCast({4, 5}, {1, 1}, 0, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &col(c));
  // Two half heights of 0.5 leave the centres 1 apart, so the box moves from y = 5 to y = 1.
  EXPECT_NEAR(hit.distance, 4.0f, 0.03f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

TEST_F(Queries, OverlapCircleAndBox) {
  // A radius of 0.6 around x = 1 reaches from 0.4 to 1.6, just into both boxes; 0.3 ends inside
  // the gap.
  EXPECT_EQ(names(physics.overlapCircleAll({1, 0}, 0.6f)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(physics.overlapCircle({1, 0}, 0.3f), nullptr);
  EXPECT_EQ(names(physics.overlapBoxAll({2, 0}, {5, 0.2f}, 0)), (std::vector<std::string>{"a", "b", "c"}));
  // Turned by 90 degrees, the area is 0.2 wide and 5 tall, so it covers only the box at its
  // centre.
  EXPECT_EQ(names(physics.overlapBoxAll({2, 0}, {5, 0.2f}, 90)), (std::vector<std::string>{"b"}));
  EXPECT_EQ(names(physics.overlapBoxAll({2, 0}, {5, 0.2f}, 0, mask({"UIRewardBall"}))),
            (std::vector<std::string>{"c"}));
}

TEST_F(Queries, AColliderCastFindsWhatLiesAheadOnTheFilteredLayers) {
  // A falling ball looks 0.4 units ahead for the reward pad only.
  GameObject* pad = staticBox("pad", {0, -3}, {3, 0.2f});
  pad->setLayer(rewardLayer);
  GameObject* other = staticBox("other", {0, -2}, {0.2f, 0.2f});
  other->setLayer(ballLayer);
  GameObject* ballGo = ball("ball", {0, -1.5f}, 0.3f);
  step(1);
  ContactFilter2D filter = ContactFilter2D::layers(mask({"UIRewardBall"}));
  std::vector<RaycastHit2D> hits;
  // The ball's lowest point is near y = -1.8 and the top of the pad is at -2.9, beyond the reach
  // of 0.4. The small box in between is close enough but on a layer the filter leaves out.
  EXPECT_EQ(col(ballGo).cast({0, -1}, filter, hits, 0.4f), 0);
  EXPECT_EQ(col(ballGo).cast({0, -1}, ContactFilter2D{}, hits, 0.4f), 1);
  EXPECT_EQ(hits[0].collider, &col(other));

  // The ball now ends at -2.75, 0.15 above the pad. No step is run, so the cast must work from the
  // position just set.
  rb(ballGo).setPosition({0, -2.45f});
  ASSERT_EQ(col(ballGo).cast({0, -1}, filter, hits, 0.4f), 1);
  EXPECT_EQ(hits[0].collider, &col(pad));
  EXPECT_NEAR(hits[0].distance, 0.15f, 0.03f);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, -2.9f, 0.03f);

  // Already resting on it: a hit at once.
  rb(ballGo).setPosition({0, -2.6f});
  ASSERT_EQ(col(ballGo).cast({0, -1}, filter, hits, 0.4f), 1);
  EXPECT_EQ(hits[0].fraction, 0);
}

TEST_F(Queries, AColliderCastNeverHitsItsOwnBody) {
  GameObject* root = engine.createObject("root");
  root->addComponent<Rigidbody2D>()->setGravityScale(0);
  root->addComponent<CircleCollider2D>()->setRadius(0.2f);
  GameObject* tail = engine.createObject("tail", &root->transform());
  tail->transform().setLocalPosition({0, -1});
  tail->addComponent<BoxCollider2D>();
  // Far from the three boxes, so only the object's own tail lies in the path of the cast. The tail
  // has no body and belongs to the root's, and must therefore be ignored.
  root->transform().setPosition({10, 0});
  step(1);
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(root->getComponent<CircleCollider2D>()->cast({0, -1}, {}, hits, 3), 0);
}

TEST_F(Queries, TheBoundsOfAColliderFollowItsShapes) {
  Bounds2D box = col(b).bounds();
  EXPECT_NEAR(box.center().x, 2, 1e-5f);
  EXPECT_NEAR(box.size().x, 1.02f, 1e-4f);  // with Box2D's polygon skin
  EXPECT_TRUE(col(b).overlapPoint({2.4f, 0.4f}));
  // The box ends at x = 2.5, so 2.6 is outside even with the skin of 0.01.
  EXPECT_FALSE(col(b).overlapPoint({2.6f, 0.4f}));
}

}  // namespace
}  // namespace physics_test
