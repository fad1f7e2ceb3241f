/*
 * Taps a GuideMask through the input system and counts which controls the presses reach. Each test
 * boots a game, builds its own page under UIRoot and lays a full-page mask over plain buttons
 * whose handlers bump counters. Init comes before Play, which takes the target's rectangle and
 * opens the hole there; a frame is run before the hole is read or tapped. A tap point goes from
 * world to canvas to screen coordinates. One test puts the guide's own button over the hole, the
 * other leaves the hole bare.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using namespace game;

TEST(GuideMaskHole, PressesPassOnlyThroughTheHoleAndTheGuideRunsItsActionOnce) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.frames(2);
  auto* page = ui_build::object(&h.engine().find("UIRoot")->transform(), "GuidePage", eng::ui::RectDef::stretch());
  auto* pt = &page->transform();
  // A control under the guide, the mask over it, and the guide's button over the hole.
  auto* below = ui_build::button(pt, "Below", ui_build::at({0.5f, 0.5f}, {0, -400}, {200, 120}), palette::kBlue);
  int belowClicks = 0;
  below->getComponent<eng::ui::Button>()->onClick().add([&] { ++belowClicks; });
  auto* other = ui_build::button(pt, "Other", ui_build::at({0.5f, 0.5f}, {0, 400}, {200, 120}), palette::kBlue);
  int otherClicks = 0;
  other->getComponent<eng::ui::Button>()->onClick().add([&] { ++otherClicks; });

  // Later children of the page lie over earlier ones, so the order Below, Other, Guide,
  // TargetButton puts the mask above both controls and the guide's button above the mask.
  auto* maskObj = ui_build::object(pt, "Guide", eng::ui::RectDef::stretch());
  ui_build::object(&maskObj->transform(), "TargetArea", {});
  auto* targetBtnObj = ui_build::object(pt, "TargetButton", ui_build::at({0.5f, 0.5f}, {0, -400}, {200, 120}));
  // Zero alpha keeps the button unseen, but it still needs a graphic for a press to hit.
  targetBtnObj->addComponent<eng::ui::Image>()->setColor({1, 1, 1, 0});
  auto* targetBtn = targetBtnObj->addComponent<eng::ui::Button>();
  auto* mask = maskObj->addComponent<GuideMask>();
  mask->setColor({0, 0, 0, 0.6f});
  mask->TargetButton = targetBtn;
  int actions = 0;
  mask->clickAction = [&] { ++actions; };
  // The button starts inactive, so the tap that runs the action below also shows that Play turned
  // it on.
  targetBtnObj->setActive(false);
  mask->Init();
  EXPECT_FALSE(maskObj->activeSelf());

  mask->Play(eng::ui::rectOf(*below));
  h.frame();
  EXPECT_TRUE(mask->IsPlaying());
  EXPECT_LT(mask->HoleMin().x, mask->HoleMax().x) << "the hole frames the target";

  auto tapAt = [&](eng::GameObject& obj) {
    auto* canvas = eng::ui::Canvas::of(obj);
    canvas->refresh();
    auto* input = eng::InputSystem::find(h.engine());
    input->tap(input->geometry().canvasToScreen(canvas->worldToCanvasPoint(eng::ui::rectOf(obj).worldCenter())));
    h.frames(2);
  };
  tapAt(*other);
  EXPECT_EQ(otherClicks, 0) << "swallowed by the mask";
  EXPECT_EQ(actions, 0);
  // Below and TargetButton share one place and size, so this tap lands on the guide's button,
  // which lies on top and runs clickAction.
  tapAt(*below);
  EXPECT_EQ(actions, 1);
  tapAt(*below);
  EXPECT_EQ(actions, 1) << "a second click while not playing does nothing";
  mask->Close();
  EXPECT_FALSE(maskObj->activeSelf());
}

// The control the guide points at lies under the mask, with no guide button over it: a press in
// the hole goes through the mask to it, anywhere else the mask takes it. The control is pivoted at
// its top edge, as a list's frame is, so that a hole placed by the pivot rather than the middle
// shows.
TEST(GuideMaskHole, APressInTheHoleReachesTheControlUnderTheMask) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.frames(2);
  auto* page = ui_build::object(&h.engine().find("UIRoot")->transform(), "GuidePage", eng::ui::RectDef::stretch());
  auto* pt = &page->transform();
  // With the pivot at the top, y = 300 is the top edge: the rectangle spans 0 to 300 and its
  // middle is at 150. A hole centred on the pivot would span 150 to 450, blocking the lower-left
  // point at 45 and letting through the one at 330, just above.
  auto* under = ui_build::button(pt, "Under", ui_build::at({0.5f, 0.5f}, {0, 300}, {400, 300}, {0.5f, 1}), palette::kBlue);
  int underClicks = 0;
  under->getComponent<eng::ui::Button>()->onClick().add([&] { ++underClicks; });
  auto* beside = ui_build::button(pt, "Beside", ui_build::at({0.5f, 0.5f}, {0, -500}, {400, 200}), palette::kBlue);
  int besideClicks = 0;
  beside->getComponent<eng::ui::Button>()->onClick().add([&] { ++besideClicks; });
  auto* maskObj = ui_build::object(pt, "Guide", eng::ui::RectDef::stretch());
  ui_build::object(&maskObj->transform(), "TargetArea", {});
  auto* mask = maskObj->addComponent<GuideMask>();
  mask->setColor({0, 0, 0, 0.6f});
  mask->Init();
  mask->Play(eng::ui::rectOf(*under));
  h.frame();

  eng::Vec2 corners[4];
  eng::ui::rectOf(*under).worldCorners(corners);  // lower-left, upper-left, upper-right, lower-right
  const eng::Vec2 lo = corners[0], hi = corners[2];
  // Fractions run from 0 at the lower-left corner to 1 at the upper-right and may go outside: over
  // a height of 300, 1.1 is 30 above the top edge and -0.1 is 30 below the bottom.
  auto inUnder = [&](float fx, float fy) { return eng::Vec2{lo.x + (hi.x - lo.x) * fx, lo.y + (hi.y - lo.y) * fy}; };
  struct Case {
    const char* where;
    eng::Vec2 world;
    bool reachesUnder;
  };
  const Case cases[] = {
      {"the hole's middle", inUnder(0.5f, 0.5f), true},
      {"near its top edge", inUnder(0.5f, 0.95f), true},
      {"near its lower-left corner", inUnder(0.15f, 0.15f), true},
      {"just above the hole", inUnder(0.5f, 1.1f), false},
      {"just below the hole", inUnder(0.5f, -0.1f), false},
      {"on another control", eng::ui::rectOf(*beside).worldCenter(), false},
  };
  auto* canvas = eng::ui::Canvas::of(*maskObj);
  auto* input = eng::InputSystem::find(h.engine());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Measuring from the count before the tap keeps the cases independent, and a press that
    // clicked twice would fail as well.
    const int before = underClicks;
    canvas->refresh();
    input->tap(input->geometry().canvasToScreen(canvas->worldToCanvasPoint(c.world)));
    h.frames(2);
    EXPECT_EQ(underClicks - before, c.reachesUnder ? 1 : 0);
  }
  // Checked after the loop, so a click that leaked to Beside in any case shows, not just in the
  // one aimed at it.
  EXPECT_EQ(besideClicks, 0) << "swallowed by the mask";
  EXPECT_TRUE(mask->IsPlaying()) << "a press through the hole is the control's, not the guide's button's";
}

}  // namespace
