/*
 * Checks layer names, masks and the collision matrix, first as plain data and then through falling
 * balls. The later tests change a layer or the matrix while a ball already rests on the floor, so
 * filtering has to reach contacts that exist, not only new ones.
 */
#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using Layers = PhysicsFixture;

TEST_F(Layers, NamesAndMasks) {
  PhysicsLayers& layers = physics.layers();
  EXPECT_EQ(layers.index("Default"), 0);
  EXPECT_EQ(layers.index("Ignore Raycast"), 2);
  EXPECT_EQ(layers.index("UIBall"), -1);
  EXPECT_TRUE(layers.define(8, "UIBall"));
  EXPECT_TRUE(layers.define(9, "UIRewardBall"));
  // Valid layers are 0 to 31, one for each bit of a mask.
  EXPECT_FALSE(layers.define(32, "TooFar"));
  EXPECT_EQ(layers.index("UIBall"), 8);
  EXPECT_EQ(layers.name(9), "UIRewardBall");
  EXPECT_EQ(layers.name(31), "");
  // An unknown name adds no bit, so the result is 256 + 512.
  EXPECT_EQ(layers.mask({"UIBall", "UIRewardBall", "Unknown"}).bits(), (1u << 8) | (1u << 9));
  EXPECT_TRUE(LayerMask::of(8).contains(8));
  EXPECT_FALSE(LayerMask::defaultRaycastLayers().contains(2));
  // An index out of range gives an empty mask and does not wrap round to layer 40 - 32 = 8.
  EXPECT_EQ(LayerMask::of(40), LayerMask::none());
}

TEST_F(Layers, TheCollisionMatrixIsSymmetric) {
  PhysicsLayers& layers = physics.layers();
  EXPECT_TRUE(layers.collides(3, 30));
  layers.setCollision(3, 30, false);
  EXPECT_FALSE(layers.collides(30, 3));
  EXPECT_FALSE(layers.collisionMask(3).contains(30));
  // Replacing the mask of layer 5 also rewrites its entry in the other layers' masks, which the
  // reversed query for 0 and 5 confirms.
  layers.setCollisionMask(5, LayerMask::of(5));
  EXPECT_TRUE(layers.collides(5, 5));
  EXPECT_FALSE(layers.collides(5, 0));
  EXPECT_FALSE(layers.collides(0, 5));
}

TEST_F(Layers, LayersThatDoNotCollidePassThroughEachOther) {
  physics.layers().define(8, "Ghost");
  physics.layers().setCollision(8, 0, false);
  staticBox("floor", {0, -0.5f}, {10, 1});
  GameObject* solid = ball("solid", {-2, 1});
  GameObject* ghost = engine.createObject("ghost");
  ghost->setLayer(8);
  ghost->transform().setPosition({2, 1});
  ghost->addComponent<Rigidbody2D>();
  ghost->addComponent<CircleCollider2D>();
  step(90);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_EQ(col(ghost).layer(), 8);
}

TEST_F(Layers, ChangingAnObjectsLayerRefiltersItsContacts) {
  physics.layers().define(8, "Ghost");
  physics.layers().setCollision(8, 0, false);
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 0.5f});
  step(60);
  // Asleep, the ball would hang in the air after losing its floor, so the change of layer must
  // wake it as well as end the contact.
  ASSERT_TRUE(rb(b).isSleeping());
  log.clear();
  b->setLayer(8);
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"floor exit ball"}));
  step(30);
  EXPECT_LT(b->transform().position().y, -0.5f);
}

TEST_F(Layers, ChangingTheMatrixRefiltersContacts) {
  physics.layers().define(8, "Ball");
  staticBox("floor", {0, -0.5f}, {10, 1});
  GameObject* b = ball("ball", {0, 0.5f});
  b->setLayer(8);
  step(60);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
  // Nothing about the ball or the floor changes here, only the matrix, yet the settled contact
  // must be dropped and the ball must fall.
  physics.layers().ignoreCollision(8, 0);
  step(30);
  EXPECT_LT(b->transform().position().y, -0.5f);
}

}  // namespace
}  // namespace physics_test
