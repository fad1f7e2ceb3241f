/*
 * Checks that a component class has one kind number, whether it is asked for by template or by
 * type_info, and that look-ups by class on an object stay right as its components are destroyed.
 * The second test puts four components on one object and takes two away, running a frame after
 * each destroy because removal waits for it.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng {
namespace {

struct Base : Component {};
struct Left final : Base {};
struct Right final : Base {};
struct Open : Component {};
struct Derived final : Open {};

TEST(ComponentKind, OneNumberPerClass) {
  EXPECT_EQ(componentKind<Left>(), componentKindOf(typeid(Left)));
  EXPECT_NE(componentKind<Left>(), componentKind<Right>());
  EXPECT_EQ(componentKind<Right>(), componentKind<Right>());
}

TEST(ComponentKind, LookUpsStayRightWhileComponentsComeAndGo) {
  auto clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  GameObject* go = engine.createObject("thing");
  auto* left = go->addComponent<Left>();
  auto* derived = go->addComponent<Derived>();
  auto* right = go->addComponent<Right>();
  auto* second = go->addComponent<Right>();
  // Final kinds by number, open ones by cast: both see through to what is there.
  EXPECT_EQ(go->getComponent<Left>(), left);
  EXPECT_EQ(go->getComponent<Right>(), right);
  EXPECT_EQ(go->getComponent<Open>(), derived);
  // Three: left and both Rights. Derived comes from Open, not Base, so it is left out.
  EXPECT_EQ(go->getComponents<Base>().size(), 3u);
  // Removing one from the middle keeps every later component's number beside it.
  engine.destroy(left);
  clock->advance(1.0 / 60);
  engine.frame();
  EXPECT_EQ(go->getComponent<Left>(), nullptr);
  EXPECT_EQ(go->getComponent<Derived>(), derived);
  EXPECT_EQ(go->getComponents<Right>(), (std::vector<Right*>{right, second}));
  engine.destroy(right);
  clock->advance(1.0 / 60);
  engine.frame();
  // With the first Right gone, the look-up falls to the one added after it.
  EXPECT_EQ(go->getComponent<Right>(), second);
  EXPECT_EQ(go->getComponentInChildren<Right>(), second);
}

}  // namespace
}  // namespace eng
