/*
 * Boots the game, puts widgets on a test page above the other panels and drives them with pointer
 * presses and stepped time, then checks scales, click counts, fills, colours and sounds. A press
 * and its release run as separate steps, so a test can let time pass in between to make a short
 * click, a long hold or a drag. The harness owns the engine and its clock, so nothing moves until
 * a test runs frames. The plain TEST cases need no game: they compare helper results with tables
 * of worked values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_effect.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/services/widgets/transform_move_tween.hpp"
#include "game/services/widgets/x_fade_button.hpp"
#include "game/services/widgets/x_long_press_button.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/adap_screen_util.hpp"
#include "game/shell/ui/btn_light_comp.hpp"
#include "game/shell/ui/group_2d.hpp"
#include "game/shell/ui/small_widgets.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using namespace game;

// Widgets on a page of the UI root, pressed through the real pointer path.
struct Widgets : ::testing::Test {
  testing_support::GameHarness h;
  eng::GameObject* page = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.bootToFirstGame());
    h.frames(2);
    // Last under the root: above every panel.
    page = ui_build::object(&h.engine().find("UIRoot")->transform(), "TestPage", eng::ui::RectDef::stretch());
  }
  // Each button lands on the same spot of the page. A test that makes several in a loop therefore
  // destroys one before making the next, or two would lie under the pointer.
  eng::GameObject* button(const char* name) {
    auto* b = ui_build::button(&page->transform(), name, ui_build::at({0.5f, 0.5f}, {0, -600}, {300, 150}),
                               palette::kGreen);
    h.frame();
    return b;
  }
  // Goes from the rectangle's world centre to a canvas point and then to screen coordinates, which
  // the input system takes. The canvas is refreshed first so that the conversion uses its current
  // layout. The object must sit under a canvas.
  eng::Vec2 screenOf(eng::GameObject& obj) {
    auto* canvas = eng::ui::Canvas::of(obj);
    canvas->refresh();
    auto* input = eng::InputSystem::find(h.engine());
    return input->geometry().canvasToScreen(canvas->worldToCanvasPoint(eng::ui::rectOf(obj).worldCenter()));
  }
  // Leaves the pointer down. The one frame run here counts towards the time the button is held.
  void press(eng::GameObject& obj) {
    eng::InputSystem::find(h.engine())->press(screenOf(obj));
    h.frame();
  }
  // Takes the position afresh, since the widget may have changed since the press. A non-zero
  // offset is sent as a move with its own frame, so the widget sees the pointer leave before it
  // comes up.
  void release(eng::GameObject& obj, eng::Vec2 offset = {}) {
    auto p = screenOf(obj);
    auto* input = eng::InputSystem::find(h.engine());
    if (offset.x != 0 || offset.y != 0) {
      input->move({p.x + offset.x, p.y + offset.y});
      h.frame();
    }
    input->release({p.x + offset.x, p.y + offset.y});
    h.frame();
  }
};

// Blocking a button stops its click but not its press feedback: both rounds expect the scale to
// reach 1.05 and return to 1, and just the click count differs. The 0.2 s waits let the scaling
// finish.
TEST_F(Widgets, ScaleButtonScalesOnPressAndClicksOnlyWhileInteractable) {
  for (bool interactable : {true, false}) {
    auto* b = button(interactable ? "On" : "Off");
    auto* x = b->getComponent<XScaleButton>();
    x->ScaleDown = 1.05f;
    x->SetInteractable(interactable);
    int clicks = 0;
    x->OnClick().add([&] { ++clicks; });
    press(*b);
    h.advance(0.2);
    EXPECT_NEAR(b->transform().localScale().x, 1.05f, 1e-4) << interactable;
    release(*b);
    h.advance(0.2);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-4) << interactable;
    EXPECT_EQ(clicks, interactable ? 1 : 0);
    h.engine().destroy(b);
    h.frame();
  }
}

TEST_F(Widgets, LongPressRepeatsAfterASecondAndThenRaisesNoClick) {
  struct Case {
    double hold;
    std::vector<int> repeats;
    int clicks;
  };
  // A hold of 1.25 s passes the one-second threshold and gets calls numbered 1, 2 and 3, which use
  // up the click. A hold of 0.5 s stays below it, so it counts as an ordinary click.
  for (const auto& c : {Case{1.25, {1, 2, 3}, 0}, Case{0.5, {}, 1}}) {
    auto* b = ui_build::object(&page->transform(), "Long", ui_build::at({0.5f, 0.5f}, {0, -600}, {300, 150}));
    b->addComponent<eng::ui::Image>();
    auto* lp = b->addComponent<XLongPressButton>();
    std::vector<int> repeats;
    int clicks = 0, ups = 0;
    lp->LongPressHandler = [&](int n) { repeats.push_back(n); };
    lp->OnClick().add([&] { ++clicks; });
    lp->UpHandler().add([&] { ++ups; });
    h.frame();
    press(*b);
    // press() has already run one frame, so that 1/60 s is taken off: a 1.25 s hold is 75 frames,
    // one in press() and 74 here.
    h.advance(c.hold - 1.0 / 60);
    release(*b);
    // The wait after the release would show a repeat that kept running or a second up event.
    h.advance(0.5);
    EXPECT_EQ(repeats, c.repeats) << c.hold;
    EXPECT_EQ(clicks, c.clicks) << c.hold;
    EXPECT_EQ(ups, 1) << c.hold;
    h.engine().destroy(b);
    h.frame();
  }
}

TEST_F(Widgets, LongPressDraggedOffRaisesOnlyTheUpEvent) {
  auto* b = ui_build::object(&page->transform(), "Long", ui_build::at({0.5f, 0.5f}, {0, -600}, {300, 150}));
  b->addComponent<eng::ui::Image>();
  auto* lp = b->addComponent<XLongPressButton>();
  int clicks = 0, ups = 0;
  lp->OnClick().add([&] { ++clicks; });
  lp->UpHandler().add([&] { ++ups; });
  h.frame();
  press(*b);
  // The pointer leaves the button before it comes up, which cancels the click. The up event still
  // fires, so code that starts something on press can rely on it to stop.
  release(*b, {0, 400});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ups, 1);
}

TEST_F(Widgets, MoveTweenWithEqualEndsFinishesAtOnceAndPingPongsOtherwise) {
  auto* obj = ui_build::object(&page->transform(), "Mover", {});
  auto* mt = obj->addComponent<TransformMoveTween>();
  int finished = 0;
  mt->OnFinished = [&] { ++finished; };
  mt->From = mt->To = {5, 5, 0};
  mt->Begin();
  // No frame has run since Begin, so the callback must fire inside that call. A caller has to set
  // OnFinished before Begin or it misses this case.
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(mt->Playing());

  auto* obj2 = ui_build::object(&page->transform(), "Mover2", {});
  auto* pp = obj2->addComponent<TransformMoveTween>();
  pp->From = {0, 0, 0};
  pp->To = {100, 0, 0};
  pp->Duration = 1;
  pp->PingPong = true;
  pp->Begin();
  // One leg takes 1 s, so at 1.5 s the object is halfway back, near x = 50. The bounds of 30 and
  // 70 leave room for frame timing, yet exclude an object resting at either end.
  h.advance(1.5);
  EXPECT_GT(obj2->transform().localPosition().x, 30.0f);
  EXPECT_LT(obj2->transform().localPosition().x, 70.0f) << "on its way back";
  EXPECT_TRUE(pp->Playing());
  pp->Stop();
  EXPECT_FALSE(pp->Playing());
}

TEST_F(Widgets, SetEnableGreysAndBlocksEveryGraphicBelow) {
  auto* b = button("Prop");
  auto* child = ui_build::object(&b->transform(), "plain", {});
  auto* plain = child->addComponent<eng::ui::Image>();  // no effect: only its clicks switch
  CompEx::SetEnable(*b, false);
  EXPECT_EQ(b->getComponent<eng::ui::UIEffect>()->mode(), eng::ui::EffectMode::Grayscale);
  EXPECT_FALSE(b->getComponent<eng::ui::Graphic>()->raycastTarget());
  EXPECT_FALSE(plain->raycastTarget());
  CompEx::SetEnable(*b, true);
  EXPECT_EQ(b->getComponent<eng::ui::UIEffect>()->mode(), eng::ui::EffectMode::None);
  EXPECT_TRUE(plain->raycastTarget());

  auto* button = b->getComponent<eng::ui::Button>();
  CompEx::SetEnable(*button, false);
  EXPECT_FALSE(button->interactable());
  // The flag has the opposite sense to SetEnable: false means not grey, so this makes the button
  // interactable again.
  GameEx::SetGray(*button, false);
  EXPECT_TRUE(button->interactable());
}

TEST_F(Widgets, ProgressBarTweensItsFillAndWritesTwoDecimals) {
  auto* obj = ui_build::object(&page->transform(), "Prog", {});
  auto* fill = obj->addComponent<eng::ui::Image>();
  fill->setType(eng::ui::Image::Type::Filled);
  fill->setFillAmount(0);
  auto* txtObj = ui_build::object(&obj->transform(), "Txt", {});
  auto* prog = obj->addComponent<XProg>();
  prog->ImgFill = fill;
  prog->TxtProg = txtObj->addComponent<eng::ui::Label>();
  prog->SetProg(2.5f, 10);
  // The text is checked before any frame runs, so it must change at once, while the fill gets 0.2
  // s to reach 2.5 / 10 = 0.25.
  EXPECT_EQ(prog->TxtProg->text(), "2.50/10.00");
  h.advance(0.2);
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 1e-4);
}

TEST_F(Widgets, Group2DSetsTheAlphaOfItsSpritesOnlyWhenItChanges) {
  auto* root = h.engine().createObject("Group");
  auto* s1 = h.engine().createObject("a", &root->transform())->addComponent<eng::SpriteRenderer>();
  auto* s2 = h.engine().createObject("b", &root->transform())->addComponent<eng::SpriteRenderer>();
  s1->setColor({1, 0, 0, 0.3f});
  auto* g = root->addComponent<Group2D>();
  EXPECT_EQ(s1->color().a, 1.0f) << "applied when created";
  // The colour is changed behind the group's back. SetAlpha compares with the group's own last
  // value, 1, and not with the sprites, so the 0.3 survives until a different alpha is set.
  s1->setColor({1, 0, 0, 0.3f});
  g->SetAlpha(1);
  EXPECT_EQ(s1->color().a, 0.3f) << "a set of the same alpha is ignored";
  g->SetAlpha(0.5f);
  EXPECT_EQ(s1->color().a, 0.5f);
  EXPECT_EQ(s2->color().a, 0.5f);
}

TEST_F(Widgets, CycleLayoutStepsByWholeDegrees) {
  auto* root = h.engine().createObject("Cycle");
  for (int i = 0; i < 7; ++i) h.engine().createObject("c", &root->transform());
  auto* c = root->addComponent<CycleLayout>();
  c->Radius = 10;
  c->IsAutoRotateSelfToCenter = false;
  // The whole-degree step leaves the ring uneven: seven steps of 51 make 357, so the gap that
  // closes the circle is 54 degrees.
  c->SetCycleLayout();
  // 360 / 7 is 51 in whole numbers: the second child sits at 90 - 51 = 39 degrees.
  auto p = root->transform().child(1)->localPosition();
  EXPECT_NEAR(std::atan2(p.y, p.x) * 180 / 3.14159265f, 39.0f, 1e-3);
}

TEST_F(Widgets, ButtonLightsStartOneAfterAnother) {
  auto* obj = ui_build::object(&page->transform(), "Lights", {});
  // The object is inactive while the component is added and set up, because the lights are made on
  // waking. On an active object they would be made before LightCount and Duration are set.
  obj->setActive(false);
  auto* lights = obj->addComponent<BtnLightComp>();
  lights->LightCount = 3;
  lights->Duration = 1;
  obj->setActive(true);
  ASSERT_EQ(lights->Lights().size(), 3u) << "made when it wakes";
  h.advance(0.25);
  auto scale = [&](std::size_t i) { return lights->Lights()[i]->transform().localScale().x; };
  // A quarter of the way through light 0's second: linear scale and fade (the fade takes half of it).
  EXPECT_NEAR(scale(0), 3.5f, 1e-3);
  EXPECT_NEAR(lights->Lights()[0]->color().a, 0.5f, 1e-3);
  EXPECT_EQ(scale(1), 3.0f) << "starts at 0.5 s";
  // Now at 0.75 s: light 1 is a quarter second into its run, and light 2 has another quarter
  // second to wait.
  h.advance(0.5);
  EXPECT_GT(scale(1), 3.0f);
  EXPECT_EQ(scale(2), 3.0f) << "starts at 1 s";
}

// ------------------------------------------------------------------ pure helpers

TEST(GameExTexts, FormatCashAndNormalCash) {
  struct Case {
    double amount;
    bool sign;
    const char* text;
  };
  // Rounding comes before grouping: 999.995 becomes 1,000.00 and gains its comma. The flag adds
  // just the dollar sign.
  const Case cases[] = {{0, true, "$0.00"},         {1234.5, true, "$1,234.50"}, {1234567.891, false, "1,234,567.89"},
                        {-12.345, false, "-12.35"}, {999.995, true, "$1,000.00"}, {0.004, false, "0.00"}};
  for (const auto& c : cases) EXPECT_EQ(GameEx::FormatCash(c.amount, c.sign), c.text) << c.amount;
  EXPECT_EQ(GameEx::FormatNormalCash(1234567.6), "1,234,568");
  EXPECT_EQ(GameEx::FormatNormalCash(12), "12");
}

TEST(GameExRandom, DifferentIdsInRangeNeverTheExcludedOne) {
  eng::Random r(7);
  for (int i = 0; i < 20; ++i) {
    // With 3 excluded, the values 1 to 6 leave at most five to choose from for four ids, so
    // duplicates would show up quickly. The fixed seed makes each run draw the same ids.
    auto ids = GameEx::RanDiffIdsByRange(r, 1, 6, 4, 3);
    ASSERT_EQ(ids.size(), 4u);
    std::set<int> seen(ids.begin(), ids.end());
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count(3), 0u);
    for (int v : ids) EXPECT_TRUE(v >= 1 && v <= 6);
  }
  try {
    GameEx::RanDiffIdsByRange(r, 1, 3, 4, 0);
    FAIL() << "a range smaller than the count";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "超出给出的随机范围");
  }
}

TEST(AdapScreen, TopMoveAndScaleByAspect) {
  struct Case {
    float w, h;
    float topY, scale;
    ScreenType type;
  };
  // The scale is the larger of the screen's height/width and 16/9, divided by the smaller. For
  // 1080x2400 that is 2.222 / 1.778 = 1.25; for 1080x1440 it is 1.778 / 1.333 = 1.333. Of these
  // sizes, just the tallest moves the top.
  const Case cases[] = {{1080, 1920, 0, 1, ScreenType::EMoreHeight},
                        {1080, 2400, -60, (2400.0f / 1080) / (16.0f / 9), ScreenType::EMoreHeight},
                        {1080, 1440, 0, 1080.0f * 1920 / (1440.0f * 1080), ScreenType::EMoreHeight},
                        {1000, 1000, 0, 1920.0f / 1080, ScreenType::ERefrence}};
  for (const auto& c : cases) {
    auto u = AdapScreenUtil::For(c.w, c.h);
    EXPECT_EQ(u.TopMove.y, c.topY) << c.w << "x" << c.h;
    EXPECT_NEAR(u.Scale, c.scale, 1e-5) << c.w << "x" << c.h;
    EXPECT_EQ(u.Type, c.type) << c.w << "x" << c.h;
  }
}

TEST(CompExScroll, VerticalTargetFollowsTheItemsPlace) {
  // Item height 100, content 2000, view 800, pivot 0.5.
  EXPECT_EQ(CompEx::VerticalScrollTarget(-150, 100, 2000, 800, 0.5f), 0) << "near the top";
  EXPECT_EQ(CompEx::VerticalScrollTarget(-1900, 100, 2000, 800, 0.5f), 1200) << "near the bottom";
  // The item's middle goes to the middle of the view: 900 - 800 / 2 = 500. The two cases above
  // would give -250 and 1500, and are held to the scroll range of 0 to 2000 - 800 = 1200.
  EXPECT_EQ(CompEx::VerticalScrollTarget(-900, 100, 2000, 800, 0.5f), 500);
}

TEST_F(Widgets, RiceTextMakesOneSpritePerCharacterNotPerByte) {
  auto* obj = ui_build::object(&page->transform(), "Rice", {});
  auto* label = obj->addComponent<eng::ui::Label>();
  struct Case {
    const char* text;
    const char* out;
  };
  // The texts hold UTF-8 characters of two, three and four bytes, and each must stay whole inside
  // one tag. The first literal is split before its "1" because a hex escape would otherwise take
  // that digit in.
  const Case cases[] = {
      {"", ""},
      {"\xC3\xA9" "1", "<sprite=\"F\" name=\"\xC3\xA9\"><sprite=\"F\" name=\"1\">"},
      {"\xEF\xBC\x81", "<sprite=\"F\" name=\"\xEF\xBC\x81\">"},
      {"\xF0\x9F\x92\xB0$", "<sprite=\"F\" name=\"\xF0\x9F\x92\xB0\"><sprite=\"F\" name=\"$\">"},
  };
  for (const auto& c : cases) {
    CompEx::SetRiceText(*label, c.text, "F");
    EXPECT_EQ(label->text(), c.out) << c.text;
  }
}

TEST_F(Widgets, AClickRaisesItsHandlerBeforeItsSoundStarts) {
  auto* device = dynamic_cast<eng::NullAudioDevice*>(&eng::AudioSystem::of(h.engine()).device());
  ASSERT_NE(device, nullptr);
  auto clickSounds = [device] {
    // The log covers the whole run, so a count means something only against an earlier one.
    const auto plays = device->plays();
    return std::count_if(plays.begin(), plays.end(), [](const auto& e) { return e.clipName == "click"; });
  };
  struct Case {
    const char* name;
    // The button is made when the loop calls this, not when the table is built, so the three never
    // share the page.
    std::function<eng::GameObject*()> make;
  };
  auto plain = [this](const char* name) {
    auto* o = ui_build::object(&page->transform(), name, ui_build::at({0.5f, 0.5f}, {0, -600}, {300, 150}));
    ui_build::panel(*o, palette::kGreen, 20, 10);
    o->addComponent<eng::ui::Button>();
    return o;
  };
  const Case cases[] = {
      {"XScaleButton", [this] { return button("Scale"); }},
      {"XAudioButton", [&] {
         auto* o = plain("Audio");
         o->addComponent<XAudioButton>();
         h.frame();
         return o;
       }},
      {"XFadeButton", [&] {
         auto* o = plain("Fade");
         o->addComponent<XFadeButton>();
         h.frame();
         return o;
       }},
  };
  for (const auto& c : cases) {
    eng::GameObject* b = c.make();
    std::vector<long> heardByHandler;
    // Notes how many click sounds had started when the handler ran. A count equal to the one taken
    // before the press proves that the handler came first.
    auto record = [&] { heardByHandler.push_back(static_cast<long>(clickSounds())); };
    if (auto* x = b->getComponent<XScaleButton>()) x->OnClick().add(record);
    if (auto* x = b->getComponent<XAudioButton>()) x->OnClick().add(record);
    if (auto* x = b->getComponent<XFadeButton>()) x->OnClick().add(record);
    const long before = static_cast<long>(clickSounds());
    press(*b);
    release(*b);
    // Exactly one entry also shows that just one of the three lookups above found a component and
    // that it clicked once.
    ASSERT_EQ(heardByHandler.size(), 1u) << c.name;
    EXPECT_EQ(heardByHandler[0], before) << c.name << ": the handler runs before the click sound starts";
    EXPECT_EQ(static_cast<long>(clickSounds()), before + 1) << c.name;
    h.engine().destroy(b);
    h.frame();
  }
}

}  // namespace
