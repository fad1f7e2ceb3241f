/*
 * Checks the static helpers that extend transforms, layout groups, sliders and event triggers. The
 * helpers are called on real engine objects, and the results are read from the returned values or
 * from the objects afterwards. Placement and length tests compare with sums worked out by hand,
 * while the slider and listener tests need frames or taps in between, because their effect comes
 * later than the call.
 */
#include "game/shell/ui/ui_extensions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using namespace game;

struct UiExtensions : eng::ui::test::UiFixture {};

TEST_F(UiExtensions, AddChildPutsTheChildAtItsParentsOriginOrAtAWorldPoint) {
  auto* parent = engine.createObject("Parent");
  // An offset and a scale of 2 on the parent make local and world values differ, so mixing them up
  // cannot pass.
  parent->transform().setPosition({10, 20, 0});
  parent->transform().setLocalScale({2, 2, 1});
  auto* child = engine.createObject("Child");
  child->transform().setPosition({-4, 7, 3});
  child->transform().setLocalScale({3, 3, 3});

  // The child itself is returned, by reference, so a call can be chained. Its earlier position and
  // scale are dropped: they become zero and one within the parent.
  EXPECT_EQ(&TransformExtend::AddChild(parent->transform(), child->transform()), &child->transform());
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  EXPECT_EQ(child->transform().localPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(child->transform().localScale(), (eng::Vec3{1, 1, 1}));

  auto* other = engine.createObject("Other");
  TransformExtend::AddChild(parent->transform(), other->transform(), {0.5f, 0.5f, 1}, {14, 26, 0});
  EXPECT_EQ(other->transform().parent(), &parent->transform());
  EXPECT_EQ(other->transform().localScale(), (eng::Vec3{0.5f, 0.5f, 1}));
  EXPECT_EQ(other->transform().position(), (eng::Vec3{14, 26, 0})) << "the position is a world one";
  // The world point goes back through the parent: (14 - 10) / 2 = 2 and (26 - 20) / 2 = 3.
  EXPECT_EQ(other->transform().localPosition(), (eng::Vec3{2, 3, 0}));
}

TEST_F(UiExtensions, TitleAndIconAreTheFirstNamedLabelAndImageBelowAnObject) {
  auto* cell = make("Cell", nullptr);
  make("title", &cell->transform());  // named so, but no label
  auto* deep = make("frame", &cell->transform());
  // The wanted label sits one level deeper than the unsuitable object of the same name, so the
  // search has to go on past a failed match and into grandchildren.
  auto* label = make("title", &deep->transform())->addComponent<eng::ui::Label>();
  make("icon", &deep->transform())->addComponent<eng::ui::Label>();  // an icon that is no image
  auto* icon = image("icon", &cell->transform(), {});
  make("name", &cell->transform())->addComponent<eng::ui::Label>();

  EXPECT_EQ(TransformExtend::Title(*cell), label);
  EXPECT_EQ(TransformExtend::Icon(*cell), icon);
  auto* bare = make("Bare", nullptr);
  // A real label, but under a name the search does not accept, so the type alone is not enough.
  make("label", &bare->transform())->addComponent<eng::ui::Label>();
  EXPECT_EQ(TransformExtend::Title(*bare), nullptr);
  EXPECT_EQ(TransformExtend::Icon(*bare), nullptr);
}

TEST_F(UiExtensions, WorldPointsBecomePointsOfTheCanvasOrOfARectangle) {
  auto* marker = make("Marker", nullptr, at({640, 910}, {10, 10}));
  frame();
  // The root canvas's rectangle is the screen, its origin in the middle.
  const eng::Vec2 p = TransformExtend::RootPosition(marker->transform(), *canvas);
  // The marker is at (640, 910) and the middle of the screen at (540, 960), which leaves (100,
  // -50).
  EXPECT_NEAR(p.x, 100, 1e-3f);
  EXPECT_NEAR(p.y, -50, 1e-3f);

  auto* box = make("Box", nullptr, at({540, 960}, {400, 400}));
  frame();
  // Taken after a frame, so that the layout has settled before the world position is read.
  const eng::Vec3 world = marker->transform().position();
  const eng::Vec2 local = TransformExtend::WorldToLocalPos(box->transform(), world, *canvas);
  EXPECT_NEAR(local.x, 100, 1e-3f) << "a canvas 1080 wide scales by 1";
  EXPECT_NEAR(local.y, -50, 1e-3f);

  // Matched by its height on a square screen, the canvas is 1920 units wide: 1080 / 1920.
  canvas->setMatchWidthOrHeight(1);
  setScreen({1080, 1080}, {1080, 1080});
  frame();
  // Fatal if the canvas did not take the new size, since the expected values below are built on
  // that width.
  ASSERT_NEAR(canvas->size().x, 1920, 1e-2f);
  const eng::Vec2 scaled =
      TransformExtend::WorldToLocalPos(box->transform(), marker->transform().position(), *canvas);
  // The distance of 100 canvas units shrinks by 1080 / 1920 = 0.5625 to 56.25, and -50 becomes
  // -28.125.
  EXPECT_NEAR(scaled.x, 100 * 1080.0f / 1920.0f, 1e-2f);
  EXPECT_NEAR(scaled.y, -50 * 1080.0f / 1920.0f, 1e-2f);
}

TEST_F(UiExtensions, LayoutLengthsAddTheChildrenTheSpacingBetweenThemAndThePadding) {
  struct Case {
    int children;
    float length;
  };
  // Child length 100, spacing 10, padding 5 and 7 on the ends.
  const Case cases[] = {{3, 300 + 20 + 12}, {1, 100 + 12}, {0, 12}};
  for (const auto& c : cases) {
    auto* row = make("Row", nullptr);
    auto* h = row->addComponent<eng::ui::HorizontalLayoutGroup>();
    auto* colObj = make("Column", nullptr);
    auto* v = colObj->addComponent<eng::ui::VerticalLayoutGroup>();
    h->setSpacing(10);
    v->setSpacing(10);
    // The padding across the measured direction is 1000, so counting the wrong pair of sides gives
    // a result far off. Three children come to 300 + 2 * 10 + 12 = 332; with none, the spacing
    // must not go below zero, which leaves the padding of 12.
    h->setPadding({.left = 5, .right = 7, .top = 1000, .bottom = 1000});
    v->setPadding({.left = 1000, .right = 1000, .top = 5, .bottom = 7});
    for (int i = 0; i < c.children; ++i) {
      make("cell", &row->transform());
      make("cell", &colObj->transform());
    }
    EXPECT_FLOAT_EQ(LayoutGroupExtends::GetWidth(*h, 100), c.length) << c.children << " children";
    EXPECT_FLOAT_EQ(LayoutGroupExtends::GetHeight(*v, 100), c.length) << c.children << " children";
  }
}

TEST_F(UiExtensions, SliderTargetIsReachedInATenthOfASecond) {
  auto* obj = make("Bar", nullptr, at({540, 960}, {400, 40}));
  auto* slider = obj->addComponent<eng::ui::Slider>();
  slider->setValue(0.2f);
  SliderExtends::SetTarget(*slider, 0.8f);
  EXPECT_FLOAT_EQ(slider->value(), 0.2f) << "not at once";
  // Half of the tenth of a second: the value has to be strictly between start and target, which
  // rules out a jump.
  frame(0.05);
  EXPECT_GT(slider->value(), 0.2f);
  EXPECT_LT(slider->value(), 0.8f);
  frame(0.05);
  // One more frame, so that rounding in 0.05 + 0.05 cannot leave the tween just short of its end.
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);

  SliderExtends::SetTarget(*slider, 0.0f);
  frame(0.05);
  // Destroyed halfway through a tween; the frames after it would touch a dead slider if the tween
  // kept running.
  engine.destroy(obj);
  frames(10);  // the tween outlives nothing it points at
}

TEST_F(UiExtensions, ListenersComeAndGoOneByOneAndTheLastTakesTheTriggerWithIt) {
  auto* img = image("Target", nullptr, at({540, 960}, {200, 200}));
  auto& obj = img->gameObject();
  std::vector<std::string> heard;
  const auto click = eng::ui::EventTriggerType::PointerClick;
  // The returned value identifies this one listener, and removal needs it together with the same
  // event type.
  const auto a = EventListenerExtend::AddListener(obj, click, [&](eng::ui::PointerEventData&) { heard.push_back("a"); });
  const auto b = EventListenerExtend::AddListener(obj, click, [&](eng::ui::PointerEventData&) { heard.push_back("b"); });
  const auto down =
      EventListenerExtend::AddListener(obj, eng::ui::EventTriggerType::PointerDown,
                                       [&](eng::ui::PointerEventData&) { heard.push_back("down"); });
  ASSERT_NE(obj.getComponent<eng::ui::EventTrigger>(), nullptr) << "added when missing";
  tap({540, 960});
  // A tap is a press followed by a release, so the down listener runs before the click ones; those
  // run in the order they were added.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "a", "b"}));

  heard.clear();
  EventListenerExtend::RemoveListener(obj, click, a);
  tap({540, 960});
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "b"})) << "removing one listener keeps the other";

  EventListenerExtend::RemoveListener(obj, click, b);
  EventListenerExtend::RemoveListener(obj, eng::ui::EventTriggerType::PointerDown, down);
  // The component is looked for only after a frame, which gives a removal put off to the frame's
  // end time to happen.
  frame();
  EXPECT_EQ(obj.getComponent<eng::ui::EventTrigger>(), nullptr) << "no entry left: the trigger goes";
  auto* plain = make("Plain", nullptr);
  EventListenerExtend::RemoveListener(*plain, click, 1);  // no trigger: nothing to do
  // Removing from an object without a trigger must not add one on the way.
  EXPECT_EQ(plain->getComponent<eng::ui::EventTrigger>(), nullptr);
}

}  // namespace
