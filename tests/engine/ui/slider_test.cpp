/*
 * Checks a slider both ways: pointer positions turned into values, and values turned into the
 * anchors of the fill. The fixture records each reported value in `changes`, so a test can tell a
 * change that was announced from one that was silent or had no effect. The bar is 400 wide, which
 * makes a pointer at x stand for (x - 340) / 400 of the range.
 */
#include "engine/ui/slider.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// A 400 wide bar from x 340 to 740 at y 960, with a fill area and a fill.
class SliderTest : public UiFixture {
 protected:
  void SetUp() override {
    GameObject* bar = make("bar", nullptr, at({540, 960}, {400, 40}));
    bar->addComponent<Image>()->setColor(Color::black());
    slider = bar->addComponent<Slider>();
    GameObject* area = make("fillArea", &bar->transform(), RectDef::stretch());
    GameObject* fill = make("fill", &area->transform(), RectDef::stretch());
    // The fill lies over the bar, so it is taken out of hit testing and leaves the pointer to the
    // bar's own image.
    fill->addComponent<Image>()->setRaycastTarget(false);
    slider->setFillRect(&rectOf(*fill));
    slider->onValueChanged().add([this](float v) { changes.push_back(v); });
    frame();
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, APressAndADragSetTheValueFromThePointer) {
  slider->setMaxValue(30);
  press({440, 960});
  // (440 - 340) / 400 = 0.25 of 30 is 7.5; the next move gives 360 / 400 = 0.9, which is 27.
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
  moveTo({700, 960});
  EXPECT_NEAR(slider->value(), 27, 1e-4f) << "a slider follows at once, without a drag threshold";
  moveTo({900, 960});
  EXPECT_EQ(slider->value(), 30) << "clamped";
  release({900, 960});
  // The press and the two moves each changed the value; the release at the same point adds no
  // report.
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, TheFillCoversThePartUpToTheValue) {
  struct Case {
    Slider::Direction dir;
    Vec2 min, max;
  } cases[] = {{Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}},
               {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}},
               {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}},
               {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}}};
  slider->setMaxValue(30);
  slider->setValue(7.5f);
  for (auto& c : cases) {
    // Changing the direction alone moves the anchors, at once and with the value kept: no frame
    // runs before they are read.
    slider->setDirection(c.dir);
    EXPECT_EQ(slider->fillRect()->anchorMin(), c.min);
    EXPECT_EQ(slider->fillRect()->anchorMax(), c.max);
  }
  slider->setDirection(Slider::Direction::LeftToRight);
  frame();
  Vec2 corners[4];
  slider->fillRect()->worldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their x distance is the width: 0.25 * 400 = 100.
  EXPECT_NEAR(corners[2].x - corners[0].x, 100, 1e-3f);
}

TEST_F(SliderTest, WholeNumbersRoundAndOnlyChangesAreReported) {
  slider->setMaxValue(30);
  slider->setWholeNumbers(true);
  slider->setValue(7.4f);
  slider->setValue(7.2f);
  slider->setValue(-3);
  slider->setValueWithoutNotify(12);
  // 7.4 rounds to 7 and is reported, 7.2 rounds to the same 7 and is not, -3 is clamped to 0 and
  // reported, and 12 is set silently.
  EXPECT_EQ(changes, (std::vector<float>{7, 0}));
  EXPECT_EQ(slider->value(), 12);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresThePointer) {
  slider->setInteractable(false);
  tap({700, 960});
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace eng::ui::test
