/*
 * Steps the panel animations frame by frame on a virtual clock and checks where they begin, pass
 * through and end. The plain tweens of GameEx come first, then the components that move or scale a
 * panel when it starts and return a task for its hiding, then CompEx, which finds the scale
 * animator from a panel's behaviour. Checks sit a few frames before or after a tween's end, since
 * progress comes only in whole frames. The last tests cover fitting a part to the screen height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/services/ui/x_extra_behavior.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/adap_screen_util.hpp"
#include "game/shell/ui/panel_move_comp.hpp"
#include "game/shell/ui/panel_scale_comp.hpp"
#include "game/shell/ui/ui_fit_comp.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using namespace game;

// Panels on the overlay canvas of an engine on a virtual clock; time moves in frames of 1/60 s.
struct PanelAnimations : eng::ui::test::UiFixture {
  eng::GameObject* panel(const std::string& name, eng::Vec2 position, eng::Vec2 size, bool active = true) {
    eng::ui::RectDef def;
    def.position = position;
    def.size = size;
    auto* obj = make(name, nullptr, def);
    obj->setActive(active);
    return obj;
  }
  // Rounds to the nearest frame: 0.3 s gives 18. The added half keeps a product that lands just
  // below a whole number from losing a frame.
  void advance(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(PanelAnimations, ScaleTweenPopsInWithAnOvershootAndShrinksAwayLinearly) {
  auto* obj = panel("Content", {}, {400, 400});
  auto show = GameEx::DoPanelContentScaleTween(obj->transform(), true, 0, 0.3f);
  EXPECT_EQ(obj->transform().localScale().x, 0.5f) << "starts at half size at once";
  float highest = 0;
  // 17 frames stop one short of the 18 that 0.3 s takes, so the peak is sampled while the tween
  // runs. The two frames afterwards carry it past its end.
  for (int i = 0; i < 17 && !show.isDone(); ++i) {
    frame();
    highest = std::max(highest, obj->transform().localScale().x);
  }
  EXPECT_GT(highest, 1.0f) << "the back-overshoot passes full size";
  frames(2);
  ASSERT_TRUE(show.isDone());
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1.0f);

  auto hide = GameEx::DoPanelContentScaleTween(obj->transform(), false, 0, 0.3f);
  // 9 of 18 frames, where a linear way from 1 to 0 stands at 0.5; the tolerance leaves room for
  // about a frame, which is 1/18.
  advance(0.15);
  EXPECT_NEAR(obj->transform().localScale().x, 0.5f, 0.02f) << "halfway down at half the time: linear";
  EXPECT_FALSE(hide.isDone());
  advance(0.2);
  EXPECT_TRUE(hide.isDone());
  EXPECT_EQ(obj->transform().localScale().x, 0.0f);
}

TEST_F(PanelAnimations, MoveTweenRisesFromItsOwnHeightBelowAndSinksByIt) {
  auto* obj = panel("Sheet", {0, 100}, {600, 200});
  auto& r = eng::ui::rectOf(*obj);
  // The sheet rests at 100 and is 200 high, so it starts at 100 - 200 = -100 before a frame has
  // run, and the hide takes it back to the same place.
  auto show = GameEx::DoPanelContentMoveTween(r, true, 0, 0.3f);
  EXPECT_EQ(r.anchoredPosition().y, -100) << "first moved down by its height";
  advance(0.15);
  EXPECT_GT(r.anchoredPosition().y, -100);
  EXPECT_LT(r.anchoredPosition().y, 100);
  advance(0.2);
  ASSERT_TRUE(show.isDone());
  EXPECT_FLOAT_EQ(r.anchoredPosition().y, 100);

  // The third argument is the delay: after 6 frames nothing has moved, and the end comes at 0.1 +
  // 0.3 = 0.4 s, which the further 21 frames pass.
  auto hide = GameEx::DoPanelContentMoveTween(r, false, 0.1f, 0.3f);
  advance(0.1);
  EXPECT_FLOAT_EQ(r.anchoredPosition().y, 100) << "waits its delay";
  advance(0.35);
  ASSERT_TRUE(hide.isDone());
  EXPECT_FLOAT_EQ(r.anchoredPosition().y, -100);
  EXPECT_EQ(r.anchoredPosition().x, 0) << "only Y moves";
}

TEST_F(PanelAnimations, MovePanelEntersFromItsSideAndFadesItsGroupsIn) {
  for (bool l2r : {true, false}) {
    // Created inactive, so that side, durations and groups are set before the component starts its
    // entrance on waking.
    auto* obj = panel(l2r ? "FromLeft" : "FromRight", {50, 20}, {1000, 800}, false);
    auto* group = make("Group", &obj->transform())->addComponent<eng::ui::CanvasGroup>();
    auto* move = obj->addComponent<PanelMoveComp>();
    move->EnterL2R = l2r;
    move->CanvasGroups = {group};
    obj->setActive(true);
    frame();
    auto& r = eng::ui::rectOf(*obj);
    // The panel's width to either side of its resting x: -950 or 1050. The check below allows 80
    // because the first frame may already have moved it.
    const float start = l2r ? 50 - 1000 : 50 + 1000;
    EXPECT_NEAR(r.anchoredPosition().x, start, 80) << l2r << ": begins a width to the side";
    EXPECT_LT(group->alpha(), 0.2f) << l2r;
    advance(0.3);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 50) << l2r;
    EXPECT_EQ(r.anchoredPosition().y, 20) << l2r;
    EXPECT_FLOAT_EQ(group->alpha(), 1) << l2r;
  }
}

TEST_F(PanelAnimations, MovePanelLeavesToItsSideFadingOverTheShowDuration) {
  for (bool toRight : {true, false}) {
    auto* obj = panel(toRight ? "ToRight" : "ToLeft", {0, 0}, {1000, 800}, false);
    auto* group = make("Group", &obj->transform())->addComponent<eng::ui::CanvasGroup>();
    auto* move = obj->addComponent<PanelMoveComp>();
    move->Hide2Right = toRight;
    // The two durations differ so that the checks can tell which one drives the fade and which the
    // move.
    move->ShowDuration = 0.2f;
    move->HideDuration = 0.6f;
    move->CanvasGroups = {group};
    obj->setActive(true);
    // Longer than the 0.2 s entrance, so the hide starts from a panel at rest.
    advance(0.3);
    auto& r = eng::ui::rectOf(*obj);
    ASSERT_FLOAT_EQ(r.anchoredPosition().x, 0) << toRight;

    auto hide = move->DoHide();
    // At 0.25 s the 0.2 s fade is over but the 0.6 s move is not; the next 0.4 s bring the total
    // to 0.65 s and end it.
    advance(0.25);
    EXPECT_EQ(group->alpha(), 0) << toRight << ": the fade takes the show duration";
    EXPECT_FALSE(hide.isDone()) << toRight << ": the move takes the hide duration";
    advance(0.4);
    EXPECT_TRUE(hide.isDone()) << toRight;
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, toRight ? 1000 : -1000) << toRight;
  }
}

TEST_F(PanelAnimations, ScalePanelShowsItsContainerWhenItStartsAndAwaitsItsHide) {
  auto* obj = panel("Popup", {}, {800, 800}, false);
  auto* content = make("Content", &obj->transform());
  auto* scale = obj->addComponent<PanelScaleComp>();
  // The container is scaled, not the panel itself, and it must be set before the panel wakes and
  // the show begins.
  scale->ScaleContainer = content;
  obj->setActive(true);
  frame();
  EXPECT_LT(content->transform().localScale().x, 0.7f) << "from half size";
  advance(0.3);
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f) << "in 0.3 s, whatever ShowDuration says";

  // The task ends with the tween, not before: still open after 0.2 s, done after 0.35 s of the 0.3
  // s it needs.
  auto hide = scale->DoHide();
  advance(0.2);
  EXPECT_FALSE(hide.isDone());
  advance(0.15);
  EXPECT_TRUE(hide.isDone());
  EXPECT_EQ(content->transform().localScale().x, 0.0f);

  // A hide that waited for a missing container would never let the panel close.
  auto* bare = panel("Bare", {}, {100, 100})->addComponent<PanelScaleComp>();
  frame();
  EXPECT_TRUE(bare->DoHide().isDone()) << "no container: done at once";
}

TEST_F(PanelAnimations, APanelsHideWaitsForItsScaleAnimatorWhenItHasOne) {
  auto* popup = panel("Collect", {}, {800, 800}, false);
  auto* content = make("Content", &popup->transform());
  popup->addComponent<PanelScaleComp>()->ScaleContainer = content;
  auto* host = popup->addComponent<fw::BehaviourHost>();
  // The behaviour sits on the same object as the scale component, and that is the way DoHide gets
  // from one to the other.
  host->attach(std::make_unique<XExtraBehavior>());
  popup->setActive(true);
  advance(0.3);
  auto hide = CompEx::DoHide(*host->behaviourAs<XExtraBehavior>());
  EXPECT_FALSE(hide.isDone());
  advance(0.35);
  EXPECT_TRUE(hide.isDone());
  EXPECT_EQ(content->transform().localScale().x, 0.0f);

  auto* plain = panel("Plain", {}, {100, 100});
  // The same set-up without the scale component, so the difference in waiting comes from the
  // animator alone.
  auto* plainHost = plain->addComponent<fw::BehaviourHost>();
  plainHost->attach(std::make_unique<XExtraBehavior>());
  EXPECT_TRUE(CompEx::DoHide(*plainHost->behaviourAs<XExtraBehavior>()).isDone()) << "no animator: at once";
}

TEST(UIFit, EachFitTypeForATallAndTheReferenceScreen) {
  struct Case {
    EFitTopType type;
    float screenHeight;
    eng::Vec2 position, size, pivot;
  };
  // On the 2400 screen the top shift is 60: ETopPos moves down by it, ETopSize grows from 300 to
  // 360 with its pivot at the top, and EFullScroll shrinks to 240 with its pivot at the bottom. At
  // 1920 the shift is 0, yet ETopSize still sets its pivot.
  const Case cases[] = {
      {EFitTopType::ETopPos, 2400, {10, -60}, {500, 300}, {0.5f, 0.5f}},
      {EFitTopType::ETopSize, 2400, {10, 0}, {500, 360}, {0.5f, 1}},
      {EFitTopType::EFullScroll, 2400, {10, 0}, {500, 240}, {0.5f, 0}},
      {EFitTopType::ETopPos, 1920, {10, 0}, {500, 300}, {0.5f, 0.5f}},
      {EFitTopType::ETopSize, 1920, {10, 0}, {500, 300}, {0.5f, 1}},
  };
  for (const auto& c : cases) {
    std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
    eng::Engine engine{eng::EngineConfig{clock, 1}};
    eng::ui::RectDef def;
    def.position = {10, 0};
    def.size = {500, 300};
    auto& r = eng::ui::rectOf(*eng::ui::createObject(engine, "Part", nullptr, def));
    // The screen is passed in, so one engine set-up can stand for both heights.
    UIFitComp::Apply(r, c.type, AdapScreenUtil::For(1080, c.screenHeight));
    const auto label = std::to_string(static_cast<int>(c.type)) + " at " + std::to_string(c.screenHeight);
    EXPECT_EQ(r.pivot(), c.pivot) << label;
    EXPECT_FLOAT_EQ(r.size().y, c.size.y) << label;
    EXPECT_FLOAT_EQ(r.size().x, c.size.x) << label;
    if (c.type == EFitTopType::ETopPos) {
      EXPECT_EQ(r.anchoredPosition(), c.position) << label;
    }
  }
}

TEST_F(PanelAnimations, FitCompFitsOnceWhenItStartsAndLogsAPartWithoutARectangle) {
  auto* obj = panel("Top", {0, 0}, {500, 300}, false);
  auto* fit = obj->addComponent<UIFitComp>();
  fit->FitType = EFitTopType::ETopSize;  // set after adding, as templates do
  obj->setActive(true);
  // Several frames, because a fit repeated in each of them would add the shift again and again.
  frames(3);
  auto& r = eng::ui::rectOf(*obj);
  EXPECT_EQ(r.pivot(), (eng::Vec2{0.5f, 1}));
  EXPECT_FLOAT_EQ(r.size().y, 300 + std::abs(AdapScreenUtil::Get().TopMove.y)) << "once";

  test_support::LogCapture log;
  // Made by the engine and not by the UI helper, so it has no rectangle. The component reports it
  // by name when it starts, which takes a frame.
  auto* plain = engine.createObject("Plain");
  plain->addComponent<UIFitComp>();
  frame();
  EXPECT_TRUE(log.contains("error: UIFitComp:Plain"));
  EXPECT_EQ(plain->getComponent<eng::ui::RectTransform>(), nullptr) << "no rectangle is forced on it";
}

}  // namespace
