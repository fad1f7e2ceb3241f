/*
 * Checks that MakeItems brings a parent to a requested number of active children: surplus ones are
 * switched off, missing ones are built through a template callable, and none is destroyed. The
 * fixture holds an engine on a virtual clock, one parent and a template that counts its calls.
 * Each test compares the children's active flags, in child order, with the expected row.
 */
#include "game/services/items/gameobject_ex.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace {

struct MakeItemsTest : ::testing::Test {
  eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
  eng::GameObject* parent = engine.createObject("Items");
  int made = 0;
  fw::TemplateBuilder item = [this](eng::Engine& e, eng::Transform* under) {
    ++made;
    auto* o = e.createObject("Item", under);
    o->transform().setLocalPosition({1, 2, 0});
    return o;
  };

  void addChildren(int n) {
    for (int i = 0; i < n; ++i) engine.createObject("Old" + std::to_string(i), &parent->transform());
  }
  std::vector<bool> activeFlags() const {
    std::vector<bool> out;
    for (std::size_t i = 0; i < parent->transform().childCount(); ++i)
      out.push_back(parent->transform().child(i)->gameObject().activeSelf());
    return out;
  }
};

TEST_F(MakeItemsTest, FewerThanTheChildrenDeactivatesTheRest) {
  addChildren(5);
  // Child 1 starts inactive, so the expected true at index 1 shows that kept children are switched
  // back on.
  parent->transform().child(1)->gameObject().setActive(false);
  game::Gameobject_Ex::MakeItems(*parent, item, 3);
  EXPECT_EQ(activeFlags(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(made, 0);
}

TEST_F(MakeItemsTest, MoreThanTheChildrenAddsCopiesUnderTheParent) {
  addChildren(5);
  game::Gameobject_Ex::MakeItems(parent->transform(), item, 7);
  // Five children exist and seven are wanted, so the template runs 7 - 5 = 2 times.
  EXPECT_EQ(made, 2);
  EXPECT_EQ(activeFlags(), std::vector<bool>(7, true));
  EXPECT_EQ(parent->transform().child(6)->gameObject().name(), "Item");
  EXPECT_EQ(parent->transform().child(6)->localPosition(), (eng::Vec3{1, 2, 0})) << "keeps its local placement";
  game::Gameobject_Ex::MakeItems(*parent, item, 0);
  EXPECT_EQ(activeFlags(), std::vector<bool>(7, false)) << "children are never destroyed";
}

}  // namespace
