/*
 * Checks which object a pointer reaches when graphics overlap. A table of small scenes covers
 * sibling order, nesting, canvas groups, inactive or disabled objects, masks, scale and rotation;
 * a separate test covers several canvases. Each scene is built, one frame is run, and the topmost
 * hit at a point is then compared by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class Raycast : public UiFixture {};

// Each case builds on the fixture's canvas and names the object a press at a point should reach
// ("" for none).
struct RaycastCase {
  const char* name;
  // Takes the base fixture because RaycastOrder is declared further down; fx() turns the reference
  // back into the derived type.
  std::function<void(UiFixture&)> build;
  Vec2 point;
  const char* expected;
  // The readable name goes into failure messages. It can't be the test's own name, since
  // GoogleTest allows no spaces there, so the suite below names its cases by index.
  friend void PrintTo(const RaycastCase& c, std::ostream* os) { *os << c.name; }
};

// The table's lambdas are not members of the fixture, so they can't call its protected builders.
// The using declarations open those builders to them.
class RaycastOrder : public Raycast, public ::testing::WithParamInterface<RaycastCase> {
 public:
  // Public faces of the fixture's builders for the case table.
  using UiFixture::at;
  using UiFixture::image;
  using UiFixture::make;
  GameObject* rootObject() { return root; }
};

// The cast is unchecked. It holds because the builders are run from a RaycastOrder test, which
// passes itself; a plain Raycast fixture must not be passed here.
auto& fx(UiFixture& f) { return static_cast<RaycastOrder&>(f); }
// Adds an image with centre c and size s, both measured from the lower-left corner of its parent.
// A null parent means the fixture's canvas.
Image* img(UiFixture& f, const char* name, Transform* parent, Vec2 c, Vec2 s) {
  return fx(f).image(name, parent, RaycastOrder::at(c, s));
}

TEST_P(RaycastOrder, APointReachesTheTopmostTargetThatTakesIt) {
  GetParam().build(*this);
  // The frame comes between building and asking, so the query sees the finished scene.
  frame();
  EXPECT_EQ(topName(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastOrder,
    ::testing::Values(RaycastCase{"later sibling on top",
                                  [](UiFixture& f) {
                                    img(f, "a", nullptr, {500, 500}, {200, 200});
                                    // This square covers 450 to 650 and the first one 400 to 600,
                                    // so 520 lies in both and sibling order alone decides.
                                    img(f, "b", nullptr, {550, 550}, {200, 200});
                                  },
                                  {520, 520},
                                  "b"},
                      RaycastCase{"child above its parent",
                                  [](UiFixture& f) {
                                    Image* p = img(f, "parent", nullptr, {500, 500}, {400, 400});
                                    // The parent starts at 300, so the child's centre is 300 + 200
                                    // = 500, right under the point.
                                    img(f, "child", &p->transform(), {200, 200}, {100, 100});
                                  },
                                  {500, 500},
                                  "child"},
                      RaycastCase{"outside every target",
                                  [](UiFixture& f) {
                                    // The square ends at 600 on both axes, well short of 700.
                                    img(f, "a", nullptr, {500, 500}, {200, 200});
                                  },
                                  {700, 700},
                                  ""},
                      RaycastCase{"a graphic that is no raycast target lets the pointer through",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {500, 500}, {200, 200});
                                    // It covers the lower image exactly; just the target flag lets
                                    // the press through.
                                    img(f, "over", nullptr, {500, 500}, {200, 200})->setRaycastTarget(false);
                                  },
                                  {500, 500},
                                  "under"},
                      RaycastCase{"a group that does not block lets its whole subtree through",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {500, 500}, {200, 200});
                                    Image* over = img(f, "over", nullptr, {500, 500}, {200, 200});
                                    img(f, "overChild", &over->transform(), {100, 100}, {50, 50});
                                    // The group sits on the parent but must also cover overChild,
                                    // which spans 475 to 525 and would otherwise take the press.
                                    over->gameObject().addComponent<CanvasGroup>()->setBlocksRaycasts(false);
                                  },
                                  {500, 500},
                                  "under"},
                      RaycastCase{"a group that ignores its parents blocks again",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {500, 500}, {200, 200});
                                    Image* over = img(f, "over", nullptr, {500, 500}, {200, 200});
                                    over->gameObject().addComponent<CanvasGroup>()->setBlocksRaycasts(false);
                                    Image* inner = img(f, "inner", &over->transform(), {100, 100}, {50, 50});
                                    // Its own group keeps the default of blocking and no longer
                                    // takes the parent's setting, so the inner image is hit
                                    // although its parent is not.
                                    inner->gameObject().addComponent<CanvasGroup>()->setIgnoreParentGroups(true);
                                  },
                                  {500, 500},
                                  "inner"},
                      RaycastCase{"an inactive object takes nothing",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {500, 500}, {200, 200});
                                    // Deactivates the whole object, where the next case disables
                                    // just the graphic component.
                                    img(f, "over", nullptr, {500, 500}, {200, 200})->gameObject().setActive(false);
                                  },
                                  {500, 500},
                                  "under"},
                      RaycastCase{"a disabled graphic takes nothing",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {500, 500}, {200, 200});
                                    img(f, "over", nullptr, {500, 500}, {200, 200})->setEnabled(false);
                                  },
                                  {500, 500},
                                  "under"},
                      RaycastCase{
                          "an object scaled to nothing takes nothing",
                          [](UiFixture& f) {
                            img(f, "under", nullptr, {500, 500}, {200, 200});
                            // With x and y scaled to zero the rectangle has no area and its
                            // transform can't be inverted, yet the query must still fall through
                            // to the image below.
                            img(f, "over", nullptr, {500, 500}, {200, 200})->transform().setLocalScale({0, 0, 1});
                          },
                          {500, 500},
                          "under"},
                      RaycastCase{"a mask hides the part of a child outside it",
                                  [](UiFixture& f) {
                                    // Spans x 400 to 800, so it lies under the masked view and
                                    // also under the part of the child that sticks out of it.
                                    img(f, "under", nullptr, {600, 500}, {400, 200});
                                    Image* view = img(f, "view", nullptr, {500, 500}, {200, 200});
                                    view->gameObject().addComponent<Mask>();
                                    // The child spans x 400 to 800 but its masked parent ends at
                                    // 600. At 750 the child's own rectangle contains the point,
                                    // and the mask must reject it.
                                    img(f, "wide", &view->transform(), {200, 100}, {400, 100});
                                  },
                                  {750, 500},
                                  "under"},
                      RaycastCase{"inside the mask the child is on top",
                                  [](UiFixture& f) {
                                    img(f, "under", nullptr, {600, 500}, {400, 200});
                                    Image* view = img(f, "view", nullptr, {500, 500}, {200, 200});
                                    view->gameObject().addComponent<Mask>();
                                    // The same scene pressed at 550, within both the mask and the
                                    // child, so the child wins over the view and the image below.
                                    img(f, "wide", &view->transform(), {200, 100}, {400, 100});
                                  },
                                  {550, 500},
                                  "wide"},
                      RaycastCase{"a rotated rectangle is hit by its own shape",
                                  [](UiFixture& f) {
                                    Image* r = img(f, "rotated", nullptr, {500, 500}, {400, 40});
                                    // Turned by 90 degrees, the 400 x 40 bar covers x 480 to 520
                                    // and y 300 to 700. The point at y 680 is inside that, but
                                    // outside the unrotated bar.
                                    r->transform().setLocalRotation(90);
                                  },
                                  {500, 680},
                                  "rotated"},
                      RaycastCase{"a rotated rectangle is missed outside its shape",
                                  [](UiFixture& f) {
                                    Image* r = img(f, "rotated", nullptr, {500, 500}, {400, 40});
                                    // The opposite check: x 680 lies inside the unrotated bar and
                                    // outside the turned one, so a test that ignored rotation
                                    // would report a hit.
                                    r->transform().setLocalRotation(90);
                                  },
                                  {680, 500},
                                  ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Raycast, CanvasesStackByTheirSortOrderThenByHierarchy) {
  image("base", nullptr, at({500, 500}, {200, 200}));
  GameObject* top = engine.createObject("TopRoot");
  // A second root canvas, made after the fixture's one. No order is set on either yet, so the
  // first check depends on the hierarchy.
  Canvas* topCanvas = top->addComponent<Canvas>();
  createObject(engine, "onTop", &top->transform(), at({500, 500}, {200, 200}))->addComponent<Image>();
  frame();
  EXPECT_EQ(topName({500, 500}), "onTop") << "the later canvas in the hierarchy draws above";

  canvas->setSortingOrder(5);
  frame();
  EXPECT_EQ(topName({500, 500}), "base") << "a higher sort order draws above";

  // A canvas nested in another draws by its own order too.
  GameObject* popup = make("popup", nullptr, at({500, 500}, {100, 100}));
  Canvas* nested = popup->addComponent<Canvas>();
  popup->addComponent<Image>();
  // Order 10 beats the 5 of the canvas it is nested in.
  nested->setSortingOrder(10);
  frame();
  EXPECT_EQ(topName({500, 500}), "popup");
  // The three orders are now all different: 1 for the second canvas, 0 for the fixture's and -1
  // for the nested one. The popup must drop below its own parent canvas.
  nested->setSortingOrder(-1);
  canvas->setSortingOrder(0);
  topCanvas->setSortingOrder(1);
  frame();
  EXPECT_EQ(topName({500, 500}), "onTop");

  // The full list runs from topmost to lowest, and covered objects stay in it.
  auto all = events->raycastAll({500, 500});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject->name(), "onTop");
  EXPECT_EQ(all[1].gameObject->name(), "base");
  EXPECT_EQ(all[2].gameObject->name(), "popup");
}

}  // namespace
}  // namespace eng::ui::test
