/*
 * Drives small UI and scene components through the shared engine fixture, one behaviour per test.
 * A test builds its objects, lets frames pass or feeds pointer input, and then reads back
 * positions, colours, counters or log lines. Several components take their starting state when
 * they wake, so the order of adding a component, setting its fields and activating its object is
 * part of what is tested. Time moves only when a test asks for frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/shell/ui/btn_light_comp.hpp"
#include "game/shell/ui/collider_2d_check_mouse.hpp"
#include "game/shell/ui/small_widgets.hpp"
#include "game/shell/ui/ui_extensions.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using namespace game;

struct SmallWidgets : eng::ui::test::UiFixture {};

TEST_F(SmallWidgets, ColliderMouseCheckRunsTheActionsItWasGiven) {
  auto* box = engine.createObject("Box");
  box->addComponent<eng::BoxCollider2D>()->setSize({2, 2});
  auto* check = box->addComponent<Collider2DCheck_Mouse>();
  std::vector<std::string> log;
  // The third action is left null on purpose: the press and the held frames below must cope with
  // having nothing to call.
  check->SetCallBack([&] { log.push_back("enter"); }, [&] { log.push_back("exit"); }, nullptr);
  frame();
  // The pointer works in screen points, so a world point goes through the camera first; the frame
  // lets the check notice the move.
  auto at = [&](eng::Vec2 world) {
    input->move(camera->worldToScreen(world));
    frame();
  };
  // The box is 2 by 2 around the origin, so (0, 0) is inside it and (5, 5), used at the end, is
  // well outside.
  at({0, 0});
  input->press(camera->worldToScreen({0, 0}));
  frame();
  frame();  // a drag, without a drag action
  input->release(camera->worldToScreen({0, 0}));
  frame();
  at({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(SmallWidgets, LabelTakesItsButtonsClickEventOrNone) {
  int clicks = 0;
  auto* b = button("Paypal", nullptr, at({540, 960}, {200, 100}));
  image("icon", &b->transform(), at({0, 0}, {10, 10}));
  auto* label = b->gameObject().addComponent<XLabel>();
  ASSERT_NE(label->onClick(), nullptr);
  label->onClick()->add([&] { ++clicks; });
  frame();
  tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(label->Icon.get(), nullptr);
  EXPECT_EQ(label->Title.get(), nullptr) << "no title child";

  // An object without a button has no click event to hand out, so callers must expect null here.
  auto* plain = make("Plain", nullptr)->addComponent<XLabel>();
  EXPECT_EQ(plain->onClick(), nullptr);
}

TEST_F(SmallWidgets, LightsAreMadeFromTheirTemplateWhenTheComponentWakes) {
  auto* obj = make("Lights", nullptr);
  // Kept inactive while the fields are set: waking is what builds the lights, so the count and the
  // template must be in place before the object is activated.
  obj->setActive(false);
  auto* lights = obj->addComponent<BtnLightComp>();
  int built = 0;
  lights->LightCount = 2;
  lights->ImgPrefab = [&](eng::Engine& e, eng::Transform* parent) {
    ++built;
    auto* light = eng::ui::createObject(e, "ring", parent);
    light->setActive(false);  // templates may come hidden: lights are shown
    return light;
  };
  EXPECT_TRUE(lights->Lights().empty());
  obj->setActive(true);
  EXPECT_EQ(built, 2);
  // Fatal on a mismatch, because the loop below would otherwise check too few lights or none and
  // still pass.
  ASSERT_EQ(lights->Lights().size(), 2u);
  for (auto& l : lights->Lights()) {
    EXPECT_EQ(l->gameObject().name(), "ring");
    EXPECT_TRUE(l->gameObject().activeInHierarchy());
    EXPECT_EQ(l->gameObject().transform().parent(), &obj->transform());
  }
  // Hiding and showing the object must not run the template again, which would give four lights.
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_EQ(lights->Lights().size(), 2u) << "made once";
}

TEST_F(SmallWidgets, ScrollExtensionPlacesTheItemTwoFramesLater) {
  auto* view = make("View", nullptr, at({540, 960}, {600, 800}));
  auto* scroll = view->addComponent<eng::ui::ScrollRect>();
  eng::ui::RectDef contentDef;
  // Content and item are both anchored to the top edge, so the item's y of -900 means 900 units
  // below the top of the content.
  contentDef.anchorMin = contentDef.anchorMax = {0.5f, 1};
  contentDef.pivot = {0.5f, 1};
  contentDef.size = {600, 2000};
  auto* content = make("Content", &view->transform(), contentDef);
  scroll->setContent(&eng::ui::rectOf(*content));
  eng::ui::RectDef itemDef;
  itemDef.anchorMin = itemDef.anchorMax = {0.5f, 1};
  itemDef.position = {0, -900};
  itemDef.size = {600, 100};
  auto* item = make("Item", &content->transform(), itemDef);
  frame();
  ScrollRectExctend::ScrollToItemVer(*scroll, eng::ui::rectOf(*item));
  EXPECT_EQ(eng::ui::rectOf(*content).anchoredPosition().y, 0) << "not at once";
  frames(3);
  // The item lies 900 down and half of the 800 high view is 400, so the content moves up by 900 -
  // 400 = 500. That is within the 2000 - 800 = 1200 it can travel, so no clamping hides the sum.
  EXPECT_FLOAT_EQ(eng::ui::rectOf(*content).anchoredPosition().y, 500);
}

TEST_F(SmallWidgets, AutoMoveXFinishesItsWayOnceThenDriftsFromTheStartForEver) {
  auto* obj = engine.createObject("Cloud");
  obj->setActive(false);
  // Starts halfway, at 75, so the first leg covers only 75 units in the 2 seconds and differs from
  // the later laps of 150. At 1 s it stands at 75 + 75 / 2 = 112.5; at 2.5 s it is half a second
  // into a new lap, at 150 / 4 = 37.5.
  obj->transform().setLocalPosition({75, 4, 2});
  auto* drift = obj->addComponent<AutoMoveX>();
  drift->StartX = 0;
  drift->EndX = 150;
  drift->Duraiton = 2;
  obj->setActive(true);
  auto x = [&] { return obj->transform().localPosition().x; };
  struct Step {
    double at;  // seconds since it was enabled
    float x;
  };
  // From where it stands to the end over the whole duration, then from StartX, again and again.
  const Step steps[] = {{1.0, 112.5f}, {2.5, 37.5f}, {3.0, 75.0f}, {4.5, 37.5f}, {5.0, 75.0f}, {7.5, 112.5f}};
  double now = 0;
  for (const auto& s : steps) {
    // The steps hold absolute times, so only the difference is played: from 1.0 to 2.5 s that is
    // 90 frames. Rounding keeps a product just below a whole number from losing a frame.
    frames(static_cast<int>(std::lround((s.at - now) * 60)));
    now = s.at;
    // A full lap moves 150 / 120 = 1.25 units a frame, so the tolerance is less than one frame of
    // drift.
    EXPECT_NEAR(x(), s.x, 1.0f) << "at " << s.at << " s";
  }
  EXPECT_EQ(obj->transform().localPosition().y, 4) << "only x moves";
  EXPECT_EQ(obj->transform().localPosition().z, 2);

  obj->setActive(false);
  const float held = x();
  frames(30);
  EXPECT_EQ(x(), held) << "disabled, it stops";
  obj->setActive(true);
  frames(60);
  // The remaining way takes the whole duration again: from about 112.5, one of the two seconds
  // covers half of the 37.5 left and ends near 131.25.
  EXPECT_NEAR(x(), held + (150 - held) / 2, 1.0f) << "enabled again, it finishes from where it stood";
}

TEST_F(SmallWidgets, SimpleToggleShowsOneSideAndRunsItsActionOnAClickOnly) {
  auto* img = image("Switch", nullptr, at({540, 960}, {200, 100}));
  auto* toggle = img->gameObject().addComponent<SimpleToggle>();
  auto* on = make("On", &img->transform());
  auto* off = make("Off", &img->transform());
  toggle->On = on;
  toggle->Off = off;
  // Three values, so that both changes are seen, on to off and off to on.
  for (bool isOn : {true, false, true}) {
    toggle->Toggle(isOn);
    EXPECT_EQ(on->activeSelf(), isOn);
    EXPECT_EQ(off->activeSelf(), !isOn);
  }
  int clicks = 0;
  // A tap before any handler is set must be harmless.
  tap({540, 960});
  EXPECT_EQ(clicks, 0) << "no action yet";
  toggle->AddHandler([&] { ++clicks; });
  press({540, 960});
  EXPECT_EQ(clicks, 0) << "a press is not a click";
  release({540, 960});
  EXPECT_EQ(clicks, 1);
  toggle->AddHandler([&] { clicks += 10; });
  tap({540, 960});
  // 1 + 10 = 11; had the first action run as well, the count would be 12.
  EXPECT_EQ(clicks, 11) << "a new action replaces the old one";
  toggle->RemoveHandler();
  tap({540, 960});
  EXPECT_EQ(clicks, 11);
}

TEST_F(SmallWidgets, ParallaxFollowsAShareOfTheOffsetInYAndZButNeverInX) {
  auto* obj = engine.createObject("Hills");
  obj->transform().setPosition({5, 10, 1});
  auto* p = obj->addComponent<ParallaxSynY>();
  auto pos = [&] { return obj->transform().position(); };
  // The share is still at its default here, which the unchanged position shows to be 0.
  p->ChangePosPerFrame(eng::Vec3{100, 100, 100});
  EXPECT_EQ(pos(), (eng::Vec3{5, 10, 1})) << "a share of 0 follows nothing";

  p->SynPercent = 0.5f;
  struct Op {
    const char* what;
    eng::Vec3 offset;
    eng::Vec3 expected;
  };
  const Op ops[] = {
      {"per frame", {8, 4, 2}, {5, 12, 2}},  // current (5, 10, 1) + (4, 2, 1)
      {"per frame", {8, 4, 2}, {5, 14, 3}},  // it adds up
      {"factor", {0, -6, 0}, {5, 7, 1}},     // initial (5, 10, 1) + (0, -3, 0), whatever came before
      {"per frame", {0, 2, 0}, {5, 8, 1}},   // on from there
  };
  for (const auto& op : ops) {
    // Wrapped in a std::string so that the text is compared, not the pointers.
    if (std::string(op.what) == "factor")
      p->ChangeFactor(op.offset);
    else
      p->ChangePosPerFrame(op.offset);
    EXPECT_EQ(pos(), op.expected) << op.what;
  }
  obj->transform().setPosition({-3, 8, 1});
  p->ChangePosPerFrame(eng::Vec3{0, 2, 0});
  // Half of 2 is added to the current y of 8, giving 9, while x keeps the -3 set from outside.
  EXPECT_EQ(pos(), (eng::Vec3{-3, 9, 1})) << "x stays where something else put it";
  // The Vec2 arguments pick other overloads than the Vec3 calls above; an offset of 50 would show
  // at once if they moved anything.
  p->ChangePosPerFrame(eng::Vec2{0, 50});
  p->ChangeFactor(eng::Vec2{0, 50});
  p->SetPos(eng::Vec2{0, 50});
  EXPECT_EQ(pos(), (eng::Vec3{-3, 9, 1})) << "the flat forms do nothing";
  p->ResetToInit();
  // The reset brings back x as well, although the other calls never touch it.
  EXPECT_EQ(pos(), (eng::Vec3{5, 10, 1}));
}

TEST_F(SmallWidgets, RichTextGrayTurnsTheRememberedColourIntoItsLuminanceAndBack) {
  struct Case {
    eng::Color colour;
    float luminance;
  };
  // The weights are 0.299, 0.587 and 0.114 for red, green and blue: here 0.299 * 1 + 0.587 * 0.5 +
  // 0.114 * 0.2 = 0.6153. Alpha takes no part in the sum.
  const Case cases[] = {{{1, 0.5f, 0.2f, 0.8f}, 0.299f + 0.2935f + 0.0228f},
                        {{1, 0, 0, 1}, 0.299f},
                        {{0, 1, 0, 0.5f}, 0.587f},
                        {{0, 0, 1, 1}, 0.114f},
                        {{1, 1, 1, 1}, 1.0f}};
  for (const auto& c : cases) {
    auto* obj = make("Txt", nullptr);
    auto* label = obj->addComponent<eng::ui::Label>();
    label->setColor(c.colour);
    // The object is active, so the component wakes as it is added and remembers the colour set
    // just above; the order of these lines matters.
    auto* gray = obj->addComponent<RichTextGray>();
    label->setColor({0.3f, 0.3f, 0.9f, 1});  // changed after it woke: not the colour it remembers
    gray->SetGray(true);
    EXPECT_NEAR(label->color().r, c.luminance, 1e-5f);
    EXPECT_NEAR(label->color().g, c.luminance, 1e-5f);
    EXPECT_NEAR(label->color().b, c.luminance, 1e-5f);
    EXPECT_EQ(label->color().a, c.colour.a) << "the remembered alpha";
    gray->SetGray(false);
    EXPECT_EQ(label->color(), c.colour) << "the colour it had when it woke";
  }
}

TEST_F(SmallWidgets, UICycleLayoutPutsTheChildrenOnItsCircleFacingTheCentre) {
  auto* ring = make("Ring", nullptr);
  auto* layout = ring->addComponent<UICycleLayout>();
  EXPECT_EQ(layout->Radius, 300);
  EXPECT_EQ(layout->StartAngle, 90);
  EXPECT_TRUE(layout->IsAutoRotateSelfToCenter);
  test_support::LogCapture log;
  layout->SetCycleLayout();
  EXPECT_TRUE(log.lines.empty()) << "no children: nothing to place and no division by zero";

  for (int i = 0; i < 4; ++i) make("slot", &ring->transform());
  layout->SetCycleLayout();
  struct Expected {
    float x, y, rotation;  // rotation about z, so that the child's lower side faces the centre
  };
  // Four children stand 360 / 4 = 90 degrees apart, going clockwise from 90, the top. The second
  // lands at angle 0, (300, 0), and a turn of -90 points its lower side left, at the centre.
  const Expected expected[] = {{0, 300, 0}, {300, 0, -90}, {0, -300, 180}, {-300, 0, 90}};
  for (int k = 0; k < 4; ++k) {
    auto& t = *ring->transform().child(static_cast<std::size_t>(k));
    EXPECT_NEAR(t.localPosition().x, expected[k].x, 1e-3f) << k;
    EXPECT_NEAR(t.localPosition().y, expected[k].y, 1e-3f) << k;
    EXPECT_EQ(t.localPosition().z, 0) << k;
    // 180 and -180 face the same way.
    EXPECT_NEAR(std::remainder(t.localRotation() - expected[k].rotation, 360.0f), 0, 1e-3f) << k;
  }
  ASSERT_EQ(log.lines.size(), 4u);
  // A search limited to position 0 is a test for the beginning of the line; the rest of the text
  // is left open.
  EXPECT_EQ(log.lines[1].rfind("info: SignedAngle:90", 0), 0u) << log.lines[1];

  layout->IsAutoRotateSelfToCenter = false;
  layout->Radius = 100;
  layout->StartAngle = 0;
  // A rotation the layout would not choose itself, so that any rewrite of it would show.
  for (int k = 0; k < 4; ++k) ring->transform().child(static_cast<std::size_t>(k))->setLocalRotation(15);
  layout->SetCycleLayout();
  // With start angle 0 and radius 100 the first child is at (100, 0) and the second, 90 degrees
  // clockwise, at (0, -100).
  EXPECT_NEAR(ring->transform().child(0)->localPosition().x, 100, 1e-3f);
  EXPECT_NEAR(ring->transform().child(1)->localPosition().y, -100, 1e-3f) << "clockwise from the start angle";
  EXPECT_EQ(ring->transform().child(1)->localRotation(), 15) << "left as it was";
  EXPECT_EQ(log.lines.size(), 4u) << "nothing more logged";
}

}  // namespace
