/*
 * Drives the horizontal, vertical and grid layout groups and the content size fitter on one 600 x
 * 400 panel and compares child places with sums worked out by hand. The tests add children, put a
 * group on the panel, change its settings and call frame(), which lets the layout run before
 * anything is measured. Places are read back through world corners, so they show where a child
 * really ends up, whatever its anchors and pivot.
 */
#include "engine/ui/layout_group.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// A 600 x 400 panel centred on the canvas: its upper-left corner is at canvas (240, 1160).
class LayoutTest : public UiFixture {
 protected:
  // The braces give anchor minimum, anchor maximum, pivot, position and size, in that order.
  // placeOf() has this panel's corner written into it, so a new size or position here needs new
  // constants there.
  void SetUp() override { panel = make("panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 400}}); }
  // The children start on one spot, centred on the panel's lower-left corner, so any spread seen
  // later comes from the layout group. The result keeps creation order, which is also sibling
  // order.
  std::vector<RectTransform*> children(int n, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(&rectOf(*make("c" + std::to_string(i), &panel->transform(), {{}, {}, {0.5f, 0.5f}, {}, size})));
    return out;
  }
  // A child's upper-left corner from the panel's upper-left corner, x right and y down.
  Vec2 placeOf(const RectTransform& r) {
    // Corner 1 is the upper-left one. Canvas y grows upwards, so y is subtracted from the panel's
    // top to count downwards.
    Vec2 c[4];
    r.worldCorners(c);
    return {c[1].x - 240, 1160 - c[1].y};
  }
  GameObject* panel = nullptr;
};

TEST_F(LayoutTest, AHorizontalGroupLinesChildrenUpWithPaddingSpacingAndAlignment) {
  auto kids = children(3, {100, 50});
  auto* g = panel->addComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom, as the expected places show: 600 - 30 leaves 570 across
  // and 400 - 70 leaves 330 down.
  g->setPadding({10, 20, 30, 40});
  g->setSpacing(15);
  struct Case {
    ChildAlignment align;
    Vec2 first;
  } cases[] = {{ChildAlignment::UpperLeft, {10, 30}},
               {ChildAlignment::MiddleCenter, {10 + (570 - 330) / 2.0f, 30 + (330 - 50) / 2.0f}},
               {ChildAlignment::LowerRight, {10 + 570 - 330, 30 + 330 - 50}}};
  // The row is 3 x 100 + 2 x 15 = 330 wide. Centred, it starts at x 130 and y 170; at the lower
  // right, at x 250 and y 310. Neighbours are 100 + 15 = 115 apart.
  for (auto c : cases) {
    g->setChildAlignment(c.align);
    frame();
    for (int i = 0; i < 3; ++i) {
      Vec2 p = placeOf(*kids[i]);
      EXPECT_NEAR(p.x, c.first.x + i * 115, 1e-3f);
      EXPECT_NEAR(p.y, c.first.y, 1e-3f);
    }
  }
  EXPECT_EQ(g->preferredSize(), (Vec2{10 + 20 + 330, 30 + 40 + 50}));
}

TEST_F(LayoutTest, AVerticalGroupStacksFromTheTopAndCanShareItsSpace) {
  auto kids = children(4, {80, 60});
  auto* g = panel->addComponent<VerticalLayoutGroup>();
  g->setSpacing(10);
  frame();
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(placeOf(*kids[i]).y, i * 70.0f, 1e-3f);

  g->setChildControlWidth(true);
  g->setChildForceExpandWidth(true);
  g->setChildControlHeight(true);
  g->setChildForceExpandHeight(true);
  frame();
  for (int i = 0; i < 4; ++i) {
    // Three gaps of 10 leave 370 for four children, 92.5 each, and the width fills the panel.
    EXPECT_EQ(kids[i]->size(), (Vec2{600, (400 - 30) / 4.0f}));
    EXPECT_NEAR(placeOf(*kids[i]).y, i * (92.5f + 10), 1e-3f);
  }
}

TEST_F(LayoutTest, AGridFillsRowsOfCellsAndCountsColumnsThatFit) {
  auto kids = children(7, {10, 10});
  auto* g = panel->addComponent<GridLayoutGroup>();
  g->setCellSize({100, 80});
  g->setSpacing({20, 10});
  frame();
  int columns = 0, rows = 0;
  g->gridSize(columns, rows);
  EXPECT_EQ(columns, 5) << "5 x 100 + 4 x 20 fit in 600";
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(kids[6]->size(), (Vec2{100, 80}));
  // Child 6 is the second in the second row: one column step of 120 across and one row step of 90
  // down.
  EXPECT_EQ(placeOf(*kids[6]), (Vec2{120, 90}));

  g->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
  g->setChildAlignment(ChildAlignment::UpperCenter);
  frame();
  EXPECT_EQ(placeOf(*kids[0]), (Vec2{(600 - 220) / 2.0f, 0}));
  // Two columns make a block 220 wide that starts at x 190. Child 5 sits in row 2, column 1, so at
  // 190 + 120 and 2 x 90.
  EXPECT_EQ(placeOf(*kids[5]), (Vec2{(600 - 220) / 2.0f + 120, 180}));
  EXPECT_EQ(g->preferredSize(), (Vec2{220, 4 * 80 + 3 * 10}));
}

TEST_F(LayoutTest, LayoutRunsAgainWhenChildrenComeAndGoButLeavesTweenedChildrenAlone) {
  auto kids = children(3, {100, 50});
  auto* g = panel->addComponent<HorizontalLayoutGroup>();
  frame();
  EXPECT_EQ(placeOf(*kids[2]).x, 200);
  // An inactive child gives up its slot, so the third moves from 200 to 100.
  kids[1]->gameObject().setActive(false);
  frame();
  EXPECT_EQ(placeOf(*kids[2]).x, 100);

  tween::localMoveY(kids[0]->transform(), 300, 0.2f);
  frames(20);
  EXPECT_NEAR(kids[0]->transform().localPosition().y, 300, 1e-3f) << "nothing the layout depends on changed";
  // A forced layout does overwrite the tweened place and puts the child back at the top.
  g->layoutNow();
  EXPECT_NEAR(placeOf(*kids[0]).y, 0, 1e-3f);
}

TEST_F(LayoutTest, AContentSizeFitterGrowsAListToHoldItsRows) {
  RectTransform& list = rectOf(*panel);
  auto* g = panel->addComponent<VerticalLayoutGroup>();
  g->setPadding({0, 0, 10, 10});
  g->setSpacing(5);
  auto* fit = panel->addComponent<ContentSizeFitter>();
  fit->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  list.setPivot({0.5f, 1});
  auto kids = children(6, {500, 100});
  frame();
  // Six rows of 100, five gaps of 5 and 20 of padding make 645. The width stays 600 because just
  // the vertical fit is set.
  EXPECT_EQ(list.size(), (Vec2{600, 20 + 600 + 25}));
  make("late", &panel->transform(), {{}, {}, {0.5f, 0.5f}, {}, {500, 100}});
  frame();
  // A seventh row adds its own 100 and one more gap, which makes 750.
  EXPECT_EQ(list.size().y, 20 + 700 + 30);
}

}  // namespace
}  // namespace eng::ui::test
