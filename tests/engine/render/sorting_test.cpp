/*
 * Checks the order in which renderers are drawn: cameras by depth, then sorting layer, then order
 * in the layer, then place in the hierarchy. Tests build a small scene, run frame() and compare
 * the names in the render system's last draw order. Groups change the outcome for the renderers
 * below them, a sorting group by standing in for them and an alpha group by scaling their alpha.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/alpha_group.hpp"
#include "engine/render/sorting_group.hpp"
#include "render_fixture.hpp"

namespace eng::test {
namespace {

class SortingTest : public RenderFixture {
 protected:
  // Added after the built-in Default, which gives the ranks Default 0, Middle 1 and Top 2.
  SortingTest() {
    render->sortingLayers().add("Middle");
    render->sortingLayers().add("Top");
  }

  SpriteRenderer* sprite(const std::string& name, const std::string& layer, int order, Transform* parent = nullptr) {
    SpriteRenderer* r = addSprite(name, dot, {}, parent);
    r->setSortingLayerName(layer);
    r->setSortingOrder(order);
    return r;
  }

  // Only reads the result of the last frame, so a test has to call frame() after a change before
  // asking for names.
  std::vector<std::string> drawnNames() const {
    std::vector<std::string> out;
    for (auto& d : render->lastDrawOrder()) out.push_back(d.renderer ? d.renderer->gameObject().name() : "?");
    return out;
  }

  SpritePtr dot = solidSprite({255, 255, 255, 255}, 4, 4);
};

using Names = std::vector<std::string>;

TEST_F(SortingTest, LayersAreKeptInRegistrationOrder) {
  SortingLayers& layers = render->sortingLayers();
  EXPECT_EQ(layers.names(), (Names{"Default", "Middle", "Top"}));
  // Adding a known name returns its present index and leaves the list as it was.
  EXPECT_EQ(layers.add("Middle"), 1);
  EXPECT_EQ(layers.insertBefore("Back", "Default"), 0);
  EXPECT_EQ(layers.names(), (Names{"Back", "Default", "Middle", "Top"}));
  EXPECT_EQ(layers.indexOf("Nowhere"), -1);
  // indexOf reports an unknown name as -1, while rankOf falls back to Default, so a renderer with
  // a mistyped layer is still drawn.
  EXPECT_EQ(layers.rankOf("Nowhere"), layers.indexOf("Default"));
}

TEST_F(SortingTest, LayerThenOrderThenHierarchy) {
  addCamera();
  // The layer outweighs the order: -5 in Top still comes after 2 in Middle. The two sprites at
  // Middle 2 tie and keep their hierarchy order.
  sprite("top", "Top", -5);
  sprite("middle+2", "Middle", 2);
  sprite("default+9", "Default", 9);
  sprite("middle-1", "Middle", -1);
  sprite("middle+2 later", "Middle", 2);
  sprite("unknown layer", "Nowhere", 0);
  frame();
  EXPECT_EQ(drawnNames(),
            (Names{"unknown layer", "default+9", "middle-1", "middle+2", "middle+2 later", "top"}));
}

TEST_F(SortingTest, HierarchyOrderIsDepthFirstParentBeforeChildren) {
  addCamera();
  SpriteRenderer* a = sprite("a", "Default", 0);
  sprite("a/child", "Default", 0, &a->transform());
  sprite("b", "Default", 0);
  SpriteRenderer* grandchild = sprite("a/child/grandchild", "Default", 0, a->transform().child(0));
  (void)grandchild;
  frame();
  EXPECT_EQ(drawnNames(), (Names{"a", "a/child", "a/child/grandchild", "b"}));

  sprite("a/second child", "Default", 0, &a->transform());
  // The second child moves ahead of a/child, and the grandchild stays right behind its own parent.
  a->transform().child(1)->setAsFirstSibling();
  frame();
  EXPECT_EQ(drawnNames(), (Names{"a", "a/second child", "a/child", "a/child/grandchild", "b"}));
}

TEST_F(SortingTest, CamerasDrawByDepthAndOnlyWhatTheirMaskSees) {
  // Created before the main camera but drawn after it, since depth 10 is above -1.
  Camera* ui = addCamera("UI Camera");
  ui->setDepth(10);
  ui->setClearFlags(CameraClear::Nothing);
  ui->setCullingMask(1u << 5);
  Camera* main = addCamera("Main Camera");
  main->setDepth(-1);
  main->setCullingMask(~(1u << 5));
  // Top at 100 would come after Default at 0 within one camera. It comes first here because a
  // camera finishes its renderers before the next one starts.
  sprite("world", "Top", 100);
  SpriteRenderer* label = sprite("ui", "Default", 0);
  label->gameObject().setLayer(5);
  frame();
  ASSERT_EQ(render->lastDrawOrder().size(), 2u);
  EXPECT_EQ(render->lastDrawOrder()[0].camera.get(), main);
  EXPECT_EQ(render->lastDrawOrder()[1].camera.get(), ui);
  EXPECT_EQ(drawnNames(), (Names{"world", "ui"}));
  EXPECT_EQ(nullDevice->frameClears().size(), 1u);  // only the camera that clears
}

TEST_F(SortingTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  addCamera();
  SpriteRenderer* parent = sprite("parent", "Default", 0);
  sprite("child", "Default", 0, &parent->transform());
  SpriteRenderer* off = sprite("off", "Default", 0);
  off->setEnabled(false);
  frame();
  EXPECT_EQ(drawnNames(), (Names{"parent", "child"}));
  // Only the parent is switched off; the child's renderer is still enabled but must vanish with
  // it.
  parent->gameObject().setActive(false);
  frame();
  EXPECT_TRUE(drawnNames().empty());
}

TEST_F(SortingTest, SortingGroupSortsItsRenderersAsOneUnit) {
  addCamera();
  // Two "balls", each a group of a face over an outline; a loose sprite between them by order.
  for (const char* ball : {"ball1", "ball2"}) {
    GameObject* g = engine.createObject(ball);
    auto* group = g->addComponent<SortingGroup>();
    group->setSortingLayerName("Middle");
    // Within Middle the groups stand at 0 and 5, so the loose sprite at 3 falls between them. The
    // orders 1 and 2 below only place the outline under the face inside each ball, and the
    // children's own Default layer does not pull them out of Middle.
    group->setSortingOrder(ball == std::string("ball1") ? 5 : 0);
    sprite(std::string(ball) + "/face", "Default", 2, &g->transform());
    sprite(std::string(ball) + "/outline", "Default", 1, &g->transform());
  }
  sprite("loose middle 3", "Middle", 3);
  frame();
  EXPECT_EQ(drawnNames(), (Names{"ball2/outline", "ball2/face", "loose middle 3", "ball1/outline", "ball1/face"}));
}

TEST_F(SortingTest, AlphaGroupsMultiplyDownTheHierarchy) {
  addCamera();
  GameObject* outer = engine.createObject("outer");
  outer->addComponent<AlphaGroup>()->setAlpha(0.5f);
  GameObject* inner = engine.createObject("inner", &outer->transform());
  inner->addComponent<AlphaGroup>()->setAlpha(0.5f);
  SpriteRenderer* r = sprite("sprite", "Default", 0, &inner->transform());
  r->setColor({1, 1, 1, 0.8f});
  frame();
  ASSERT_EQ(nullDevice->frameDrawCalls().size(), 1u);
  // The product is 0.2, and 0.2 * 255 = 51.
  EXPECT_EQ(nullDevice->frameDrawCalls()[0].vertices[0].color, (Rgba8{255, 255, 255, 51}));  // 0.8 x 0.5 x 0.5

  // A group at zero hides its renderers without disabling them.
  outer->getComponent<AlphaGroup>()->setAlpha(0);
  frame();
  EXPECT_EQ(nullDevice->frameDrawCalls().size(), 0u);
  // The renderer still counts in the frame's figures although it produced no draw call.
  EXPECT_EQ(render->lastFrame().renderers, 1);
}

}  // namespace
}  // namespace eng::test
