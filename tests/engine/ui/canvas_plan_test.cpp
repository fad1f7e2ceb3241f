// A canvas walks a plan of its subtree kept between frames: every change of the subtree's shape
// must reach the next raycast and the next drawing.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class CanvasPlanTest : public UiFixture {
 protected:
  // A frame passes before a test adds anything, so whatever the tests build reaches the canvas as
  // a later change.
  void SetUp() override { frame(); }
  const Vec2 p{540, 960};
};

TEST_F(CanvasPlanTest, GraphicsAddedEnabledOrMovedLaterAreHit) {
  Image* back = image("back", nullptr, at(p, {200, 200}));
  frame();
  EXPECT_EQ(topName(p), "back");

  // Both images are centred on p, so only the drawing order decides between them. No frame runs
  // before the questions that follow: the raycast itself has to notice each change.
  Image* front = image("front", nullptr, at(p, {100, 100}));
  EXPECT_EQ(topName(p), "front") << "added after the plan was made";
  front->setEnabled(false);
  EXPECT_EQ(topName(p), "back");
  front->setEnabled(true);
  front->gameObject().setActive(false);
  EXPECT_EQ(topName(p), "back");
  front->gameObject().setActive(true);
  front->transform().setAsFirstSibling();
  EXPECT_EQ(topName(p), "back") << "drawn first now, so under back";

  // Out of the canvas and back in.
  GameObject* outside = engine.createObject("outside");
  back->transform().setParent(&outside->transform());
  EXPECT_EQ(topName(p), "front");
  back->transform().setParent(&root->transform());
  EXPECT_EQ(topName(p), "back");
  // Destruction, unlike the moves above, is given a frame before the raycast is asked.
  engine.destroy(&back->gameObject());
  frame();
  EXPECT_EQ(topName(p), "front");
}

TEST_F(CanvasPlanTest, GroupsAndNestedCanvasesAddedLaterCount) {
  // The panel has no graphic of its own. Once the group lets the pointer through the button,
  // nothing is left to hit and topName gives an empty string.
  GameObject* panel = make("panel", nullptr, at(p, {300, 300}));
  image("button", &panel->transform(), at({150, 150}, {100, 100}));
  EXPECT_EQ(topName(p), "button");

  auto* group = panel->addComponent<CanvasGroup>();
  group->setBlocksRaycasts(false);
  EXPECT_EQ(topName(p), "") << "a group added later lets the pointer through";
  group->setBlocksRaycasts(true);
  EXPECT_EQ(topName(p), "button") << "a group's settings are read as the walk goes";

  // A nested canvas takes its part out of the parent's walk and draws it itself.
  const std::size_t before = engine.componentList<Canvas>().size();
  panel->addComponent<Canvas>();
  EXPECT_EQ(engine.componentList<Canvas>().size(), before + 1);
  EXPECT_EQ(topName(p), "button");
  EXPECT_EQ(Canvas::inDrawingOrder(engine).size(), before + 1);
}

TEST_F(CanvasPlanTest, TheDrawingOrderOfCanvasesFollowsTheirMovesBetweenCalls) {
  GameObject* first = engine.createObject("first");
  Canvas* a = first->addComponent<Canvas>();
  GameObject* second = engine.createObject("second");
  Canvas* b = second->addComponent<Canvas>();
  // Keeps the two canvases made here and drops all others, so the comparisons depend only on how
  // these two stand to each other.
  auto order = [&] {
    std::vector<Canvas*> mine;
    for (Canvas* c : Canvas::inDrawingOrder(engine))
      if (c == a || c == b) mine.push_back(c);
    return mine;
  };
  EXPECT_EQ(order(), (std::vector<Canvas*>{a, b})) << "later roots draw later";
  EXPECT_EQ(order(), (std::vector<Canvas*>{a, b})) << "asked again with nothing moved";
  second->transform().setAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<Canvas*>{b, a}));
  frame();
  first->transform().setAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<Canvas*>{a, b})) << "moved back a frame later";
  // By its place in the hierarchy a would draw first, being the first sibling. The sorting order
  // of 5 outranks that place, since b's own order was left untouched.
  a->setSortingOrder(5);
  EXPECT_EQ(order(), (std::vector<Canvas*>{b, a})) << "a higher sorting order draws later";
}

}  // namespace
}  // namespace eng::ui::test
