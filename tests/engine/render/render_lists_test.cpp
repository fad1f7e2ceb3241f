// The render system draws from the engine's lists of renderers and keeps its drawing order until
// the structure changes: these pin that every change that matters reaches the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/alpha_group.hpp"
#include "engine/render/sorting_group.hpp"
#include "render_fixture.hpp"

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

class RenderListsTest : public RenderFixture {
 protected:
  RenderListsTest() { addCamera(); }

  SpriteRenderer* sprite(const std::string& name, Transform* parent = nullptr) { return addSprite(name, dot, {}, parent); }

  // Each call runs a new frame before reading the order, so an expectation on it also tests that
  // the preceding change was picked up.
  Names drawn() {
    frame();
    Names out;
    for (auto& d : render->lastDrawOrder()) out.push_back(d.renderer ? d.renderer->gameObject().name() : "?");
    return out;
  }
  // Reads the engine's list directly, without a frame, so it tells a renderer that has left the
  // list from one that was merely not drawn.
  std::size_t listed() { return engine.componentList<Renderer>().size(); }

  SpritePtr dot = solidSprite({255, 255, 255, 255}, 4, 4);
};

TEST_F(RenderListsTest, DisablingDeactivatingOrDestroyingARendererTakesItOffTheList) {
  SpriteRenderer* a = sprite("a");
  SpriteRenderer* b = sprite("b");
  SpriteRenderer* c = sprite("c");
  EXPECT_EQ(drawn(), (Names{"a", "b", "c"}));
  EXPECT_EQ(listed(), 3u);

  a->setEnabled(false);
  EXPECT_EQ(drawn(), (Names{"b", "c"}));
  b->gameObject().setActive(false);
  EXPECT_EQ(drawn(), (Names{"c"}));
  EXPECT_EQ(listed(), 1u);

  engine.destroy(&c->gameObject());
  EXPECT_EQ(drawn(), Names{});
  EXPECT_EQ(listed(), 0u);

  // Back on: they draw again, in hierarchy order, not in the order they came back.
  b->gameObject().setActive(true);
  // a comes back after b yet is expected first, because its object was created first and so stands
  // earlier among the siblings.
  a->setEnabled(true);
  EXPECT_EQ(drawn(), (Names{"a", "b"}));
  engine.destroy(a);  // the component alone
  EXPECT_EQ(drawn(), (Names{"b"}));
  EXPECT_EQ(listed(), 1u);
}

TEST_F(RenderListsTest, ARendererBelowAnInactiveParentJoinsWhenTheParentWakes) {
  GameObject* parent = engine.createObject("parent");
  // Put to sleep before the child exists, so the child's renderer has never been on the list when
  // the parent wakes.
  parent->setActive(false);
  sprite("child", &parent->transform());
  EXPECT_EQ(drawn(), Names{});
  EXPECT_EQ(listed(), 0u);
  parent->setActive(true);
  EXPECT_EQ(drawn(), (Names{"child"}));
}

TEST_F(RenderListsTest, ReParentingAndSiblingMovesSortAgain) {
  GameObject* left = engine.createObject("left");
  GameObject* right = engine.createObject("right");
  sprite("l1", &left->transform());
  SpriteRenderer* r1 = sprite("r1", &right->transform());
  // Created after r1 but drawn before it: the order follows the tree, and all of left's children
  // come before right's.
  sprite("l2", &left->transform());
  EXPECT_EQ(drawn(), (Names{"l1", "l2", "r1"}));

  // r1 becomes left's last child, so the names stay the same; the next move shows that it really
  // is a sibling of l1 and l2 now.
  r1->transform().setParent(&left->transform());
  EXPECT_EQ(drawn(), (Names{"l1", "l2", "r1"}));
  r1->transform().setAsFirstSibling();
  EXPECT_EQ(drawn(), (Names{"r1", "l1", "l2"}));
  // Both moves are of parents only. The renderers keep their places under them, yet right's r2
  // must now come before everything under left.
  left->transform().setAsLastSibling();
  right->transform().setSiblingIndex(0);
  sprite("r2", &right->transform());
  EXPECT_EQ(drawn(), (Names{"r2", "r1", "l1", "l2"}));
  left->transform().setParent(&right->transform());
  EXPECT_EQ(drawn(), (Names{"r2", "r1", "l1", "l2"})) << "left is now right's last child";
  right->transform().child(0)->setAsLastSibling();  // r2's object goes after left
  EXPECT_EQ(drawn(), (Names{"r1", "l1", "l2", "r2"}));
}

TEST_F(RenderListsTest, SortingChangesAndNewLayersSortAgain) {
  SpriteRenderer* a = sprite("a");
  SpriteRenderer* b = sprite("b");
  EXPECT_EQ(drawn(), (Names{"a", "b"}));
  a->setSortingOrder(1);
  EXPECT_EQ(drawn(), (Names{"b", "a"}));
  // a has order 1 and b order 0, so b still comes first while its layer counts as Default.
  b->setSortingLayerName("Top");  // unknown yet: drawn as Default
  EXPECT_EQ(drawn(), (Names{"b", "a"}));
  // Neither renderer is touched here. Registering the name alone must sort again, since b's layer
  // now resolves to one above Default.
  render->sortingLayers().add("Top");
  EXPECT_EQ(drawn(), (Names{"a", "b"}));
  // Goes in ahead of Default, so a draws below b by layer.
  render->sortingLayers().insertBefore("Under", "Default");
  a->setSortingLayerName("Under");
  a->setSortingOrder(0);
  b->setSortingLayerName("Default");
  EXPECT_EQ(drawn(), (Names{"a", "b"}));
}

TEST_F(RenderListsTest, GroupsAddedLaterAndTheirChangesReachTheNextFrame) {
  GameObject* group = engine.createObject("group");
  sprite("g1", &group->transform())->setSortingOrder(5);
  sprite("loose")->setSortingOrder(1);
  EXPECT_EQ(drawn(), (Names{"loose", "g1"}));

  // Without the group g1 sorts by its own 5, after loose at 1. With it the group's 0 is compared
  // with 1, and g1 comes first.
  auto* sg = group->addComponent<SortingGroup>();
  EXPECT_EQ(drawn(), (Names{"g1", "loose"})) << "the group sorts at its own order 0";
  sg->setSortingOrder(2);
  EXPECT_EQ(drawn(), (Names{"loose", "g1"}));
  // The names do not change, but the reason does: g1 sorts by its own 5 again instead of the
  // group's 2, and both are above loose at 1.
  sg->setEnabled(false);
  EXPECT_EQ(drawn(), (Names{"loose", "g1"}));
  sg->setEnabled(true);
  sg->setSortingOrder(0);
  EXPECT_EQ(drawn(), (Names{"g1", "loose"}));

  // Fades follow the groups from frame to frame, without a structure change.
  auto* fade = group->addComponent<AlphaGroup>();
  // g1 is first in the order, so vertex 0 of call 0 is its own. Half of 255 is 127.5, stored as
  // 128; a quarter is 63.75, stored as 64; with the group destroyed the alpha is back at 255.
  fade->setAlpha(0.5f);
  frame();
  ASSERT_FALSE(nullDevice->frameDrawCalls().empty());
  EXPECT_EQ(nullDevice->frameDrawCalls()[0].vertices[0].color.a, 128);
  fade->setAlpha(0.25f);
  frame();
  EXPECT_EQ(nullDevice->frameDrawCalls()[0].vertices[0].color.a, 64);
  engine.destroy(fade);
  frame();
  EXPECT_EQ(nullDevice->frameDrawCalls()[0].vertices[0].color.a, 255);
}

TEST_F(RenderListsTest, CamerasComeAndGoFromTheirList) {
  sprite("s");
  EXPECT_EQ(drawn().size(), 1u);
  // The draw order has an entry for each camera that draws a renderer, so one sprite seen by two
  // cameras counts twice.
  Camera* second = addCamera("Second");
  second->setClearFlags(CameraClear::Nothing);
  second->setDepth(1);
  EXPECT_EQ(drawn().size(), 2u);
  second->gameObject().setActive(false);
  EXPECT_EQ(drawn().size(), 1u);
  EXPECT_EQ(Camera::all(engine).size(), 1u);
  engine.destroy(&second->gameObject());
  EXPECT_EQ(drawn().size(), 1u);
}

TEST(NullDeviceCounting, ADeviceThatRecordsNothingGetsNoTriangles) {
  auto clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock, 1}};
  auto device = std::make_unique<NullDevice>();
  device->setRecordsDraws(false);
  // Fetched before the device moves into the render system, as the unique_ptr is empty afterwards.
  NullDevice* null = device.get();
  auto& render = engine.addSystem(std::make_unique<RenderSystem>(engine, std::move(device)));
  engine.createObject("cam")->addComponent<Camera>();
  GameObject* g = engine.createObject("s");
  g->addComponent<SpriteRenderer>()->setSprite(Sprite::fromImage(Image(4, 4, {255, 255, 255, 255}), "w"));
  clock->advance(1.0 / 60);
  engine.frame();
  EXPECT_EQ(null->stats().frames, 1) << "frames still pass";
  EXPECT_EQ(null->stats().drawCalls, 0);
  EXPECT_TRUE(null->frameDrawCalls().empty());
  // The draw order stays empty as well, although a camera and a visible sprite exist: the work is
  // skipped before the device is reached.
  EXPECT_TRUE(render.lastDrawOrder().empty());
}

}  // namespace
}  // namespace eng::test
