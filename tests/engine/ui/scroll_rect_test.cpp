/*
 * Drives a scrolling list with a simulated pointer on a virtual clock and reads back where its
 * content ends up. Each drag presses, makes a 15 unit move to get past the drag threshold, then
 * travels in equal steps, one frame a step, so the speed follows from the distance and the step
 * count. The content's anchored y is the shared measure: 0 shows the top of the list, and it grows
 * as the content moves up.
 */
#include "engine/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/mask.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// A vertical list: a 600 x 800 view in the middle of the canvas over a 2000 high content
// hanging from its top.
class ScrollRectTest : public UiFixture {
 protected:
  void SetUp() override {
    view = make("view", nullptr, at({540, 960}, {600, 800}));
    view->addComponent<Image>();
    view->addComponent<Mask>();
    scroll = view->addComponent<ScrollRect>();
    scroll->setHorizontal(false);
    // Both anchors lie on the view's top edge and the pivot is the content's own top, so an
    // anchored y of 0 puts the two tops together; the 0 in the size keeps the content as wide as
    // the view.
    content = &rectOf(*make("content", &view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}}));
    scroll->setContent(content);
    frame();
  }
  float y() const { return content->anchoredPosition().y; }
  // A quick upward flick of `distance` over `steps` frames, then the release.
  void flick(float distance, int steps) {
    press({540, 900});
    moveTo({540, 915});  // past the drag threshold
    dragBy({540, 915}, {540, 915 + distance}, steps);
    release({540, 915 + distance});
  }
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheDragAlongItsAxisOnly) {
  press({540, 900});
  moveTo({540, 915});
  // Read after the threshold move, so that whatever those 15 units did to the content stays out of
  // the 200 measured.
  float start = y();
  dragBy({540, 915}, {600, 1115}, 4);
  EXPECT_NEAR(y() - start, 200, 1e-3f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "horizontal scrolling is off";
  EXPECT_TRUE(scroll->isDragging());
  release({600, 1115});
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, ALetGoFlickGlidesOnAndSlowsDownToAStop) {
  content->setSizeDelta({0, 8000});  // long enough that the glide ends before the list does
  flick(300, 5);
  float atRelease = y();
  float v0 = scroll->velocity().y;
  EXPECT_GT(v0, 1000) << "60 units a frame is 3600 a second, smoothed";
  std::vector<float> speeds;
  for (int i = 0; i < 60; ++i) {
    frame();
    speeds.push_back(scroll->velocity().y);
  }
  EXPECT_GT(y(), atRelease + 200) << "it glides on";
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_LE(speeds[i], speeds[i - 1]);
  // After a second the speed is the deceleration rate's part of what it was.
  EXPECT_NEAR(speeds.back(), v0 * 0.135f, v0 * 0.135f * 0.05f);
  // Capped at 600 frames, ten seconds, so a glide that never reaches exactly zero fails the next
  // check instead of hanging.
  for (int i = 0; i < 600 && scroll->velocity().y != 0; ++i) frame();
  EXPECT_EQ(scroll->velocity().y, 0);
  float rest = y();
  frames(10);
  EXPECT_EQ(y(), rest);
  EXPECT_GT(rest, atRelease + 500);
  // The far edge is at 8000 - 800 = 7200; resting short of it shows that the slowdown, not the
  // edge, ended the glide.
  EXPECT_LT(rest, 7200);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtTheRelease) {
  scroll->setInertia(false);
  flick(300, 5);
  float atRelease = y();
  frames(30);
  EXPECT_EQ(y(), atRelease);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastItsEdgeWithResistanceAndSpringsBack) {
  press({540, 1100});
  moveTo({540, 1085});
  dragBy({540, 1085}, {540, 785}, 5);  // pulls the top of the list down by 300
  float pulled = y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300) << "the overshoot is less than the pull";
  release({540, 785});
  frames(120);
  EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdges) {
  scroll->setMovementType(ScrollRect::MovementType::Clamped);
  press({540, 1100});
  moveTo({540, 1085});
  dragBy({540, 1085}, {540, 785}, 5);
  EXPECT_EQ(y(), 0);
  release({540, 785});
  flick(3000, 3);
  frames(240);
  EXPECT_NEAR(y(), 1200, 1e-3f) << "2000 of content in 800 of view";
}

TEST_F(ScrollRectTest, TheNormalisedPositionRunsFromTheBottomToTheTop) {
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-5f) << "at rest the top shows";
  std::vector<Vec2> seen;
  scroll->onValueChanged().add([&seen](Vec2 p) { seen.push_back(p); });
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 1200, 1e-3f);
  scroll->setVerticalNormalizedPosition(0.25f);
  // A quarter of the way up from the bottom: (1 - 0.25) * 1200 = 900.
  EXPECT_NEAR(y(), 900, 1e-3f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);
  frame();
  // Two positions were set before the frame, yet the listener is called once, with the later one.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].y, 0.25f, 1e-5f);
}

}  // namespace
}  // namespace eng::ui::test
