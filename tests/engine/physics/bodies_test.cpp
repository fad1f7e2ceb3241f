#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, CirclesFallAndComeToRestInAWalledBox) {
  walledBox(6, 10);
  std::vector<GameObject*> balls;
  for (int i = 0; i < 40; ++i)
    balls.push_back(
        ball("b" + std::to_string(i), {-2.5f + (i % 10) * 0.55f + (i / 10) * 0.1f, 1 + (i / 10) * 0.6f}, 0.25f));
  step(1);
  EXPECT_EQ(physics.awakeBodyCount(), 40);
  step(599);
  EXPECT_EQ(physics.awakeBodyCount(), 0);
  for (GameObject* b : balls) {
    Vec3 p = b->transform().position();
    EXPECT_GT(p.y, 0.2f) << b->name();
    EXPECT_LT(p.y, 3.0f) << b->name();
    EXPECT_LT(std::abs(p.x), 2.8f) << b->name();
    // The object is where the body is.
    EXPECT_EQ(p.x, rb(b).position().x);
    EXPECT_EQ(p.y, rb(b).position().y);
    EXPECT_TRUE(rb(b).isSleeping());
  }
}

TEST_F(Bodies, TransformsOfBodiesUnderAParentAreWorldPoses) {
  staticBox("floor", {0, -0.5f}, {20, 1});
  GameObject* container = engine.createObject("container");
  container->transform().setPosition({3, 0});
  container->transform().setLocalRotation(90);
  GameObject* b = ball("b", {3, 2}, 0.5f, &container->transform());
  step(120);
  EXPECT_NEAR(b->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb(b).position().y, b->transform().position().y, 1e-5f);
}

TEST_F(Bodies, StaticAndKinematicSwitchingAtRunTime) {
  GameObject* b = ball("b", {0, 10});
  Rigidbody2D& body = rb(b);
  step(30);
  float y0 = b->transform().position().y;
  EXPECT_LT(y0, 10);

  body.setBodyType(RigidbodyType2D::Static);
  step(30);
  EXPECT_EQ(b->transform().position().y, y0);
  EXPECT_EQ(body.velocity(), (Vec2{0, 0}));

  body.setBodyType(RigidbodyType2D::Kinematic);
  body.setVelocity({1, 0});
  step(60);
  // Kinematic: no gravity, its own velocity.
  EXPECT_NEAR(b->transform().position().y, y0, 1e-4f);
  EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-3f);

  body.setBodyType(RigidbodyType2D::Dynamic);
  step(30);
  EXPECT_LT(b->transform().position().y, y0 - 0.5f);
}

TEST_F(Bodies, MovingAStaticColliderByCodeTeleportsIt) {
  GameObject* floor = staticBox("floor", {0, -0.5f}, {4, 1});
  GameObject* b = ball("b", {0, 0.5f});
  step(60);
  EXPECT_TRUE(rb(b).isSleeping());
  floor->transform().setPosition({10, -0.5f});  // the support leaves: the sleeping ball must fall
  step(30);
  EXPECT_LT(b->transform().position().y, -0.5f);
  EXPECT_NEAR(col(floor).bounds().center().x, 10.0f, 1e-4f);
}

TEST_F(Bodies, CodeMovesOfADynamicBodyTeleportIt) {
  GameObject* b = ball("b", {0, 0});
  rb(b).setGravityScale(0);
  rb(b).setVelocity({2, 0});
  step(1);
  b->transform().setPosition({-5, 3});
  step(1);
  EXPECT_NEAR(rb(b).position().x, -5 + 2.0f / 60, 1e-4f);
  EXPECT_NEAR(rb(b).position().y, 3, 1e-4f);
  EXPECT_NEAR(rb(b).velocity().x, 2, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyMovedByCodePushesWhatItMeets) {
  staticBox("floor", {0, -0.5f}, {40, 1});
  GameObject* pusher = engine.createObject("pusher");
  pusher->transform().setPosition({-3, 0.5f});
  pusher->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  pusher->addComponent<BoxCollider2D>()->setSize({1, 1});
  GameObject* b = ball("b", {0, 0.5f});
  step(30);
  float bx0 = b->transform().position().x;
  // A tween-like move: 3 units per second for 2 seconds.
  for (int i = 0; i < 120; ++i) {
    pusher->transform().setPosition({-3 + 3.0f * (i + 1) / 60.0f, 0.5f});
    step(1);
    // The body lands exactly where the object was put.
    EXPECT_EQ(rb(pusher).position().x, pusher->transform().position().x);
  }
  EXPECT_GT(b->transform().position().x, bx0 + 1.5f);
  EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-4f);
  // Between steps the kinematic body keeps its own (zero) velocity.
  EXPECT_EQ(rb(pusher).velocity(), (Vec2{0, 0}));
}

TEST_F(Bodies, AKinematicChildOfARotatingObjectTurnsWithIt) {
  GameObject* rod = engine.createObject("rod");
  GameObject* blade = engine.createObject("blade", &rod->transform());
  blade->transform().setLocalPosition({2, 0});
  auto* body = blade->addComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Kinematic);
  blade->addComponent<BoxCollider2D>()->setSize({1, 0.2f});
  step(1);
  for (int i = 1; i <= 90; ++i) {
    rod->transform().setLocalRotation(static_cast<float>(i));
    step(1);
  }
  EXPECT_NEAR(body->position().x, 0, 1e-4f);
  EXPECT_NEAR(body->position().y, 2, 1e-4f);
  EXPECT_NEAR(body->rotation(), 90, 1e-3f);
}

TEST_F(Bodies, AFarKinematicMoveIsATeleport) {
  GameObject* k = engine.createObject("k");
  k->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
  k->addComponent<CircleCollider2D>();
  GameObject* b = ball("b", {5, 0});
  rb(b).setGravityScale(0);
  step(2);
  k->transform().setPosition({1000, 1000});  // parked far away, through the ball's place
  step(1);
  EXPECT_EQ(rb(k).position(), (Vec2{1000, 1000}));
  EXPECT_EQ(rb(b).velocity(), (Vec2{0, 0}));
}

TEST_F(Bodies, MassGravityScaleAndAutoMass) {
  GameObject* b = ball("b", {0, 0});
  Rigidbody2D& body = rb(b);
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  body.setMass(3);
  EXPECT_FLOAT_EQ(body.mass(), 3.0f);
  body.setUseAutoMass(true);
  col(b).setDensity(2);
  EXPECT_NEAR(body.mass(), 2 * 3.14159265f * 0.25f, 1e-4f);
  body.setUseAutoMass(false);
  body.setMass(0);  // clamped, never zero
  EXPECT_GT(body.mass(), 0.0f);
  body.setMass(1);

  body.setGravityScale(0);
  step(30);
  EXPECT_EQ(b->transform().position().y, 0);
  body.setGravityScale(2);
  GameObject* c = ball("c", {5, 0});
  step(30);
  // Twice the gravity, twice the fall.
  EXPECT_NEAR(b->transform().position().y, 2 * c->transform().position().y, 1e-3f);
}

TEST_F(Bodies, GravityIsConfigurable) {
  EXPECT_EQ(physics.gravity(), (Vec2{0, -9.81f}));
  GameObject* b = ball("b", {0, 0});
  physics.setGravity({5, 0});
  step(60);
  EXPECT_GT(b->transform().position().x, 2.0f);
  EXPECT_NEAR(b->transform().position().y, 0, 1e-5f);
}

TEST_F(Bodies, NotSimulatedBodiesStandStillAndTouchNothing) {
  staticBox("floor", {0, -0.5f}, {4, 1});
  GameObject* b = ball("b", {0, 3});
  rb(b).setSimulated(false);
  step(30);
  EXPECT_EQ(b->transform().position().y, 3);
  EXPECT_EQ(physics.overlapPoint({0, 3}), nullptr);
  rb(b).setSimulated(true);
  step(30);
  EXPECT_LT(b->transform().position().y, 3);
  EXPECT_EQ(&col(b), physics.overlapPoint(b->transform().position().xy()));
}

TEST_F(Bodies, SleepWakeAndSleepModes) {
  GameObject* b = ball("b", {0, 0});
  rb(b).setGravityScale(0);
  EXPECT_TRUE(rb(b).isAwake());
  rb(b).sleep();
  EXPECT_TRUE(rb(b).isSleeping());
  rb(b).wakeUp();
  EXPECT_TRUE(rb(b).isAwake());
  rb(b).setSleepMode(RigidbodySleepMode2D::NeverSleep);
  step(120);
  EXPECT_TRUE(rb(b).isAwake());
  rb(b).setSleepMode(RigidbodySleepMode2D::StartAwake);
  step(120);
  EXPECT_TRUE(rb(b).isSleeping());

  GameObject* c = engine.createObject("c");
  c->setActive(false);
  c->addComponent<Rigidbody2D>()->setSleepMode(RigidbodySleepMode2D::StartAsleep);
  c->addComponent<CircleCollider2D>();
  c->setActive(true);
  EXPECT_TRUE(rb(c).isSleeping());
  step(10);
  EXPECT_EQ(c->transform().position().y, 0);
}

TEST_F(Bodies, ContinuousCollisionKeepsAFastBallOutOfAThinWall) {
  staticBox("wall", {5, 0}, {0.05f, 4});
  GameObject* a = engine.createObject("a");
  auto* body = a->addComponent<Rigidbody2D>();
  a->addComponent<CircleCollider2D>()->setRadius(0.1f);
  body->setGravityScale(0);
  body->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
  body->setVelocity({110, 0});  // close to Box2D's speed limit of 2 units per step
  step(30);
  EXPECT_LT(a->transform().position().x, 5.0f);
}

TEST_F(Bodies, AngularVelocityIsInDegreesPerSecond) {
  GameObject* b = ball("b", {0, 0});
  rb(b).setGravityScale(0);
  rb(b).setAngularDrag(0);
  rb(b).setAngularVelocity(90);
  step(60);
  EXPECT_NEAR(rb(b).angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(b->transform().rotation(), 90, 0.05f);
}

TEST_F(Bodies, ForcesAndImpulses) {
  GameObject* b = ball("b", {0, 0});
  rb(b).setGravityScale(0);
  rb(b).addForce({0, 1}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb(b).velocity().y, 1, 1e-5f);
  rb(b).addForce({60, 0});
  step(1);
  EXPECT_NEAR(rb(b).velocity().x, 1, 1e-4f);
}

TEST_F(Bodies, SetPositionTeleportsBodyAndObjectAtOnce) {
  GameObject* parent = engine.createObject("p");
  parent->transform().setPosition({1, 1});
  GameObject* b = ball("b", {0, 0}, 0.5f, &parent->transform());
  rb(b).setPosition({4, 5});
  rb(b).setRotation(30);
  EXPECT_NEAR(b->transform().position().x, 4, 1e-5f);
  EXPECT_NEAR(b->transform().position().y, 5, 1e-5f);
  EXPECT_NEAR(b->transform().rotation(), 30, 1e-4f);
  EXPECT_EQ(physics.overlapPoint({4, 5}), &col(b));
}

TEST_F(Bodies, ARigidbodyAddedLaterTakesOverTheStaticCollider) {
  GameObject* go = staticBox("box", {0, 5}, {1, 1});
  step(10);
  EXPECT_EQ(go->transform().position().y, 5);
  EXPECT_EQ(col(go).attachedRigidbody(), nullptr);
  auto* body = go->addComponent<Rigidbody2D>();
  EXPECT_EQ(col(go).attachedRigidbody(), body);
  step(30);
  EXPECT_LT(go->transform().position().y, 4.5f);
  float y = go->transform().position().y;
  engine.destroy(body);
  step(1);
  EXPECT_EQ(col(go).attachedRigidbody(), nullptr);
  EXPECT_EQ(col(go).shapeCount(), 1);
  step(30);
  EXPECT_NEAR(go->transform().position().y, y, 0.2f);
  EXPECT_EQ(physics.overlapPoint(go->transform().position().xy()), &col(go));
}

TEST_F(Bodies, ChildCollidersMoveWithTheirParentsBody) {
  GameObject* root = engine.createObject("root");
  root->addComponent<Rigidbody2D>()->setGravityScale(0);
  GameObject* arm = engine.createObject("arm", &root->transform());
  arm->transform().setLocalPosition({2, 0});
  auto* c = arm->addComponent<CircleCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), root->getComponent<Rigidbody2D>());
  rb(root).setVelocity({1, 0});
  step(60);
  EXPECT_NEAR(c->bounds().center().x, 3, 1e-3f);
  EXPECT_EQ(physics.overlapPoint({3, 0}), c);
}

TEST_F(Bodies, DegenerateInputsMakeNoShapesAndNoTrouble) {
  GameObject* a = ball("a", {0, 0}, 0.0f);
  EXPECT_EQ(col(a).shapeCount(), 0);
  GameObject* b = staticBox("b", {0, 0}, {0, 1});
  EXPECT_EQ(col(b).shapeCount(), 0);
  GameObject* c = engine.createObject("c");
  auto* poly = c->addComponent<PolygonCollider2D>();
  poly->setPoints({{0, 0}, {1, 1}, {2, 2}});  // collinear
  EXPECT_EQ(poly->shapeCount(), 0);
  poly->setPoints({{0, 0}, {1, 0}});
  EXPECT_EQ(poly->shapeCount(), 0);
  poly->setPoints({{0, 0}, {1, 0}, {1, 1e-6f}});  // a sliver
  EXPECT_EQ(poly->shapeCount(), 0);
  GameObject* d = engine.createObject("d");
  auto* edge = d->addComponent<EdgeCollider2D>();
  edge->setPoints({{0, 0}, {0, 0}, {0, 0.001f}});
  EXPECT_EQ(edge->shapeCount(), 0);
  GameObject* e = ball("e", {0, 0});
  e->transform().setLocalScale({0, 0, 1});
  rb(e).setVelocity({NAN, 1});
  rb(e).setMass(NAN);
  step(2);
  EXPECT_EQ(col(e).shapeCount(), 0);
  e->transform().setPosition({NAN, 0});
  step(2);
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 0));
  EXPECT_FALSE(physics.raycast({0, 0}, {1e-30f, 0}, 1e-30f));
}

}  // namespace
}  // namespace physics_test
