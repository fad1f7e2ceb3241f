/*
 * Drives the background's movers, scrolls, rain, blinking lights, theme fades and camera blur on a
 * virtual clock, and compares positions, alphas, sorting orders and callbacks with values worked
 * out for given times. Most tests create an object inactive, fill in the component's fields,
 * activate it and then run frames of 1/60 s, so that the settings are there before the component
 * starts. The rain tests add a pool of drops to the common fixture. The blur tests replace its
 * device with one that records filter sizes, with or without the blur's shader registered. Where a
 * duration or a choice is random, the checks use ranges or counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/falling_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/board/bg/a_bg.hpp"
#include "game/board/bg/anim_local_move.hpp"
#include "game/board/bg/anim_local_move_link.hpp"
#include "game/board/bg/bg1.hpp"
#include "game/board/bg/bg18.hpp"
#include "game/board/bg/camera_blur.hpp"
#include "game/board/bg/spr_ran_fade.hpp"
#include "game/board/bg/tween_animation_custom.hpp"
#include "tests/game/board/bg/bg_fixture.hpp"

namespace {

using bg_test::Background;
using bg_test::FilterDevice;

TEST_F(Background, AMoverHalfWayOnItsFirstPlayArrivesInHalfItsTimeThenStartsOver) {
  auto* g = object("flyer", nullptr, false);
  g->transform().setLocalPosition({50, 0, 0});
  auto* m = g->addComponent<game::AnimLocalMove>();
  m->_MainData.IsFristNotApplyStartPos = true;
  m->_MainData.StartPos = {0, 0};
  m->_MainData.TargetPos = {100, 0};
  m->_MainData.Duration = 80;
  g->setActive(true);
  EXPECT_TRUE(m->IsAnimPlaying());
  seconds(39.9);
  const float before = g->transform().localPosition().x;
  EXPECT_GT(before, 99);
  EXPECT_LT(before, 100);
  seconds(0.2);
  // Arrived at 40 s; the next play starts from the start position.
  EXPECT_LT(g->transform().localPosition().x, 1);
  EXPECT_TRUE(m->IsAnimPlaying());
  // Forty seconds are half of a full play, so x is about 50 again; the 0.1 s already spent in this
  // play adds only 0.125, within the tolerance.
  seconds(40);
  EXPECT_NEAR(g->transform().localPosition().x, 50, 0.5f) << "a whole play takes the full 80 s";
}

// Start and target have the same x, so a share of the way taken from the horizontal distance would
// be 0 divided by 0. The NaN check catches that, and y must still cover its 10 units in 10 s.
TEST_F(Background, AMoverWithNoHorizontalWayMovesInYOnly) {
  for (bool applyY : {true, false}) {
    auto* g = object("riser", nullptr, false);
    auto* m = g->addComponent<game::AnimLocalMove>();
    // With both random choices off, the result has to be the same whether the y data is applied or
    // not.
    m->IsApplyYData = applyY;
    m->_MainData.StartPos = {2, 0};
    m->_MainData.TargetPos = {2, 10};
    m->_MainData.Duration = 10;
    m->_MainData.Loops = 1;
    m->_YData.IsRanStartY = false;
    m->_YData.IsRanTargetY = false;
    g->setActive(true);
    seconds(5);
    const eng::Vec3 p = g->transform().localPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << applyY;
    EXPECT_FLOAT_EQ(p.x, 2) << applyY;
    EXPECT_NEAR(p.y, 5, 0.2f) << applyY;
    seconds(5.1);
    EXPECT_NEAR(g->transform().localPosition().y, 10, 1e-3f) << applyY;
    EXPECT_FALSE(m->IsAnimPlaying()) << "one loop only";
  }
}

TEST_F(Background, ALinkedScrollSwapsThePassedCopyBehindTheOther) {
  auto* a = light(nullptr, 1);
  auto* b = light(nullptr, 1);
  a->transform().setLocalPosition({10, 1, 0});
  b->transform().setLocalPosition({4, 1, 0});
  a->setSortingOrder(3);
  b->setSortingOrder(3);
  auto* link = object("link")->addComponent<game::AnimLocalMoveLink>();
  link->Trans1 = &a->gameObject();
  link->Trans2 = &b->gameObject();
  link->TargetPos = {9, 0};
  link->Speed = 2;
  link->Loops = 3;
  frame();  // starts (the step speed is set) and makes its first step
  // The copies stand 6 apart and the first is past the target x of 9, so it lands 6 behind the
  // other: 4 - 6 = -2, plus the 0.002 moved in this step.
  EXPECT_NEAR(a->transform().localPosition().x, -2 + 0.002f, 1e-4f);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, 1);
  EXPECT_GT(b->sortingOrder(), a->sortingOrder());
  // One swap uses up one loop; the endless value -1, set next, must not count down.
  EXPECT_EQ(link->Loops, 2);
  // Turn after turn the orders stay where they began.
  link->Loops = -1;
  // Each copy is put past the target in turn and Step is called directly, without frames. If a
  // swap raised an order each time, the orders would climb from 3 into the hundreds; the bound
  // below allows 4.
  for (int i = 0; i < 500; ++i) {
    a->transform().setLocalPosition({10, 1, 0});
    link->Step();
    b->transform().setLocalPosition({10, 1, 0});
    link->Step();
  }
  EXPECT_LE(std::max(a->sortingOrder(), b->sortingOrder()), 4);
  EXPECT_EQ(link->Loops, -1);
}

// The drops and the theme's WhaterDropRig are matched by index. The test never fills
// WhaterDropRig, so it can be read only after build has activated the theme.
struct RainFixture : Background {
  game::Bg18* rain = nullptr;
  std::vector<eng::ParticleSystem*> drops;

  void build() {
    auto* root = object("Bg18", nullptr, false);
    std::vector<eng::Handle<eng::ParticleSystem>> pool;
    for (int i = 0; i < 7; ++i) {
      auto* d = object("drop", &root->transform());
      auto* ps = d->addComponent<eng::ParticleSystem>();
      eng::ParticleSettings s;
      s.playOnAwake = false;
      s.burstCount = 1;
      // A burst lasting 0.1 s with particles living 0.2 s is over soon after its release, so a
      // drop's particles are dead by the time the test sends it below the floor.
      s.duration = 0.1f;
      s.startLifetime = {0.2f};
      ps->setSettings(s);
      d->addComponent<eng::FallingBody>();
      drops.push_back(ps);
      pool.emplace_back(ps);
    }
    rain = root->addComponent<game::Bg18>();
    rain->WhaterDropPool = pool;
    root->setActive(true);
  }
  // A kinematic body is a held drop, so the falling ones are those that are not kinematic.
  int fallingCount() const {
    int n = 0;
    for (std::size_t i = 0; i < drops.size(); ++i) n += !rain->WhaterDropRig[i]->isKinematic();
    return n;
  }
};

TEST_F(RainFixture, DropsGoOneASecondAndComeBackFromTheTopOnceBelowTheirFloor) {
  build();
  EXPECT_EQ(fallingCount(), 0) << "all held at first";
  frame();  // the release routine starts with the first frame
  for (int s = 1; s <= 7; ++s) {
    seconds(1.0);
    // The extra frame gives the release routine room when its second ends just after a frame.
    frame();
    EXPECT_EQ(fallingCount(), s) << "after " << s << " s";
  }
  // Send the first drop below its floor with its particles long ended; hold every other one.
  for (std::size_t i = 1; i < drops.size(); ++i) rain->WhaterDropRig[i]->setKinematic(true);
  // The held drops are lifted well above the floor, so that only the first one is below it.
  for (std::size_t i = 1; i < drops.size(); ++i) drops[i]->transform().setLocalPosition({0, 5, 0});
  drops[0]->transform().setLocalPosition({1, -14, 0});
  ASSERT_FALSE(drops[0]->isAlive());
  frame();
  // The first held drop in order is the one that fell: it starts again from the top.
  EXPECT_FALSE(rain->WhaterDropRig[0]->isKinematic());
  // The top is at y = 1; the tolerance leaves room for a fall that begins in the same frame.
  EXPECT_NEAR(drops[0]->transform().localPosition().y, 1, 0.1f);
  EXPECT_GE(drops[0]->transform().localPosition().x, -3.6f);
  EXPECT_LE(drops[0]->transform().localPosition().x, 3.6f);
  EXPECT_TRUE(drops[0]->isAlive()) << "its particles play again";
  // The other six stay held, so one frame releases one drop and not the whole pool.
  EXPECT_EQ(fallingCount(), 1);
}

// With three lights at alpha 0, one cycle brings two to 0.6 and leaves one dark. Which one stays
// dark is not fixed, so the test counts lit and dark lights instead of naming them.
TEST_F(Background, BlinkingLightsFadeAllButOneThenStartAnotherCycle) {
  auto* root = object("lights", nullptr, false);
  auto* fade = root->addComponent<game::SprRanFade>();
  std::vector<eng::SpriteRenderer*> lights;
  for (int i = 0; i < 3; ++i) {
    lights.push_back(light(&root->transform(), 0));
    fade->_Lights.emplace_back(lights.back());
  }
  root->setActive(true);
  frame();
  EXPECT_FALSE(fade->isNeedRanLight);
  int waited = 0;
  while (!fade->isNeedRanLight && waited < 200) {
    frame();
    ++waited;
  }
  // The cycle ends between 1 and 2 s in.
  EXPECT_GE(waited, 59);
  EXPECT_LE(waited, 121);
  int lit = 0, dark = 0;
  for (auto* l : lights) {
    if (std::abs(l->color().a - 0.6f) < 1e-4f) ++lit;
    if (l->color().a == 0) ++dark;
  }
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(dark, 1);
  // The next cycle begins in the following frame and fades the lit ones out over 2 to 4 s.
  frame();
  EXPECT_FALSE(fade->isNeedRanLight);
  seconds(0.5);
  float sum = 0;
  for (auto* l : lights) sum += l->color().a;
  // The lit lights began with a sum of 2 * 0.6 = 1.2, so a sum below 1.19 shows that the fade out
  // is under way.
  EXPECT_LT(sum, 1.2f - 0.01f);
}

TEST_F(Background, TheSkyStartsAFlyerOnlyWhenItIsNotOnItsWay) {
  auto* root = object("Bg1", nullptr, false);
  auto* flyer = object("flyer", &root->transform(), false);
  auto* m = flyer->addComponent<game::AnimLocalMove>();
  // Without its own auto play, the flyer can be set off only by the sky.
  m->_MainData.IsAutoPlay = false;
  m->_MainData.StartPos = {0, 0};
  m->_MainData.TargetPos = {100, 0};
  m->_MainData.Duration = 20;
  m->_MainData.Loops = 1;
  m->_YData.IsRanStartY = false;
  m->_YData.IsRanTargetY = false;
  flyer->setActive(true);
  auto* sky = root->addComponent<game::Bg1>();
  sky->AnimLocalMoves = {m};
  root->setActive(true);
  EXPECT_TRUE(m->IsAnimPlaying()) << "the first pick is at once";
  seconds(12);  // a second pick came 8 to 11 s in, while the flyer was on its way
  // The flyer makes 5 units a second, so 12 s bring it to 60. A restart at 8 to 11 s would have
  // left it between 5 and 20.
  EXPECT_NEAR(flyer->transform().localPosition().x, 60, 0.5f) << "not restarted";
  seconds(20);  // arrived at 20 s; a later pick sets it off again
  EXPECT_TRUE(m->IsAnimPlaying());
  EXPECT_LT(flyer->transform().localPosition().x, 100);
}

TEST_F(Background, AThemeFadesItsSpritesInThenStartsItsParticlesAndFadesThemOut) {
  auto* root = object("theme", nullptr, false);
  auto* a = light(&root->transform(), 0.8f);
  auto* b = light(&root->transform(), 0.5f);
  auto* sparks = object("sparks", &root->transform())->addComponent<eng::ParticleSystem>();
  sparks->settings().playOnAwake = false;
  sparks->settings().looping = true;
  auto* theme = root->addComponent<game::Bg18>();  // any theme root that keeps the base's collection
  // The pool is emptied so that the rain plays no part and only the fades and particles are under
  // test.
  theme->WhaterDropPool.clear();
  root->setActive(true);
  int entered = 0;
  theme->EnterTheme([&] { ++entered; });
  // The sprites are cleared within the call itself, before any frame runs, so they don't flash at
  // full alpha.
  EXPECT_EQ(a->color().a, 0);
  seconds(0.25);
  // The fade in takes 0.5 s, so half of it gives half of the sprite's own alpha: 0.8 / 2 = 0.4.
  // Each sprite ends at the alpha it was built with, 0.8 and 0.5, and not at a common value.
  EXPECT_NEAR(a->color().a, 0.4f, 0.03f);
  EXPECT_EQ(entered, 0);
  seconds(0.3);
  EXPECT_EQ(entered, 1);
  EXPECT_FLOAT_EQ(a->color().a, 0.8f);
  EXPECT_FLOAT_EQ(b->color().a, 0.5f);
  EXPECT_TRUE(sparks->isPlaying());
  int left = 0;
  theme->ExitTheme([&] { ++left; });
  // The particles are switched off at once on leaving, while the sprites still have their fade out
  // ahead.
  EXPECT_FALSE(sparks->gameObject().activeSelf());
  seconds(0.6);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(a->color().a, 0);
  EXPECT_EQ(b->color().a, 0);

  auto* bare = object("bare", nullptr, false)->addComponent<game::Bg18>();
  bare->WhaterDropPool.clear();
  bare->gameObject().setActive(true);
  bare->EnterTheme([&] { ++entered; });
  seconds(1);
  // The callback isn't called either: the count stays at the 1 from the first theme, so a caller
  // can't rely on it for a theme without sprites.
  EXPECT_EQ(entered, 1) << "a theme without sprites does nothing";
}

TEST_F(Background, ACustomTweenAnimationStartsFromItsPoseEachTimeItIsEnabled) {
  auto* g = object("tw", nullptr, false);
  auto* t = g->addComponent<game::TweenAnimationCustom>();
  t->animationType = eng::TweenAnimationType::LocalMove;
  t->endValue = {4, 0, 0};
  t->duration = 1;
  t->ease = eng::Ease::Linear;
  t->Ex.From = {-4, 2, 0};
  t->Ex.IsUseFrom = true;
  g->setActive(true);
  // The start pose is applied on activation, before any frame. Enabling the object again must
  // return it there from the end value 4.
  EXPECT_EQ(g->transform().localPosition(), (eng::Vec3{-4, 2, 0}));
  seconds(1.1);
  EXPECT_FLOAT_EQ(g->transform().localPosition().x, 4);
  g->setActive(false);
  g->setActive(true);
  EXPECT_EQ(g->transform().localPosition(), (eng::Vec3{-4, 2, 0}));
}

// The fixture's default device is the null device. The blur then disables itself and leaves the
// camera without a filter.
TEST_F(Background, TheBlurIsOffWhereTheDeviceCannotFilter) {
  auto* cam = object("cam")->addComponent<eng::Camera>();
  auto* blur = cam->gameObject().addComponent<game::CameraBlur>();
  frame();
  EXPECT_FALSE(blur->enabled());
  EXPECT_EQ(cam->imageFilter(), nullptr);
}

// The render system owns the device and this pointer only borrows it; the cast holds because the
// constructor passes in a FilterDevice. The shader has to be registered before a blur starts.
struct BlurFixture : Background {
  FilterDevice* device;
  BlurFixture() : Background(std::make_unique<FilterDevice>()) {
    device = static_cast<FilterDevice*>(&render->device());
    eng::ShaderLibrary::of(engine).add(game::CameraBlur::kShaderName);
  }
};

TEST_F(BlurFixture, TheBlurWorksAtTheScreenSizeDividedByItsFilterAndNeverDividesByZero) {
  struct Case {
    int fastFilter;
    eng::PixelSize through;
    float radius;
  };
  // Both the size and the radius are divided by the filter: 2 turns 1080 x 1920 into 540 x 960 and
  // 150 into 75. A filter of 0 is raised to 1 and gives the full size.
  const Case cases[] = {{0, {1080, 1920}, 150}, {1, {1080, 1920}, 150}, {2, {540, 960}, 75}, {4, {270, 480}, 37.5f}};
  for (const Case& c : cases) {
    auto* cam = object("cam")->addComponent<eng::Camera>();
    auto* blur = cam->gameObject().addComponent<game::CameraBlur>();
    blur->FastFilter = c.fastFilter;
    // The device is shared by all cases, so old records would hide a blur that did nothing.
    device->through_.clear();
    frame();
    ASSERT_TRUE(blur->enabled());
    EXPECT_GE(blur->FastFilter, 1);
    ASSERT_FALSE(device->through_.empty()) << c.fastFilter;
    EXPECT_EQ(device->through_.back(), c.through) << c.fastFilter;
    ASSERT_NE(blur->material(), nullptr);
    EXPECT_FLOAT_EQ(blur->material()->getFloat("_Radius"), c.radius) << c.fastFilter;
    engine.destroy(&cam->gameObject());
    frame();
  }
}

TEST_F(BlurFixture, EveryBlurTakesTheValuesOfTheOneStartedLast) {
  auto* first = object("cam1")->addComponent<eng::Camera>()->gameObject().addComponent<game::CameraBlur>();
  frame();
  auto* second = object("cam2")->addComponent<eng::Camera>()->gameObject().addComponent<game::CameraBlur>();
  second->Radius = 40;
  second->FastFilter = 4;
  frame();
  // The second of the two frames gives the first blur a whole frame after the other has started.
  frame();
  EXPECT_FLOAT_EQ(first->Radius, 40);
  EXPECT_EQ(first->FastFilter, 4);
}

struct NoShaderBlur : Background {
  NoShaderBlur() : Background(std::make_unique<FilterDevice>()) {}
};

// Unlike on a device that can't filter, the blur stays enabled here, but it makes no material and
// sends nothing through the device.
TEST_F(NoShaderBlur, WithoutItsShaderTheBlurLeavesThePictureAlone) {
  auto* cam = object("cam")->addComponent<eng::Camera>();
  auto* blur = cam->gameObject().addComponent<game::CameraBlur>();
  frame();
  EXPECT_TRUE(blur->enabled());
  EXPECT_TRUE(static_cast<FilterDevice&>(render->device()).through_.empty());
  EXPECT_EQ(blur->material(), nullptr);
}

}  // namespace
