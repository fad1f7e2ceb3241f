// The background's looping scale, the drift with its fades, and the lights that start clips.
#include <gtest/gtest.h>

#include "engine/tween/clip_animation.hpp"
#include "game/board/bg/anim_local_move_and_fade.hpp"
#include "game/board/bg/anim_local_scale.hpp"
#include "game/board/bg/spr_ran_fade.hpp"
#include "tests/game/board/bg/bg_fixture.hpp"

namespace {

using bg_test::Background;

// Samples of one case must be in ascending order of time, because the loop below only advances the
// clock by the difference to the sample before.
struct Sample {
  double at;  // seconds since the component started
  float value;
};

TEST_F(Background, ALocalScaleWaitsItsDelayOnceThenLoopsAsItsLoopTypeSays) {
  struct Case {
    eng::LoopType type;
    int loops;
    std::vector<Sample> samples;  // the x scale; TargetScale 2, Duration 1, Delay 0.5
  };
  // The delay of 0.5 s is spent once, so the sample at 2.0 s lies 1.5 s into the motion, halfway
  // through the second loop: 1.5 for both types, Restart on its way up and Yoyo on its way back.
  // At 3.0 s both loops are over and Restart rests at 2, Yoyo at 1. Loops of -1 never rests, so
  // 5.0 s still falls halfway through a loop.
  const Case cases[] = {
      {eng::LoopType::Restart, 2, {{0.4, 1.0f}, {1.0, 1.5f}, {2.0, 1.5f}, {3.0, 2.0f}}},
      {eng::LoopType::Yoyo, 2, {{1.0, 1.5f}, {1.5, 2.0f}, {2.0, 1.5f}, {3.0, 1.0f}}},
      {eng::LoopType::Restart, -1, {{1.0, 1.5f}, {2.0, 1.5f}, {5.0, 1.5f}}},
  };
  for (const auto& c : cases) {
    // Created inactive, so that the settings are in place before the component starts.
    auto* g = object("glow", nullptr, false);
    auto* s = g->addComponent<game::AnimLocalScale>();
    s->TargetScale = {2, 2, 1};
    s->Duration = 1;
    s->Delay = 0.5f;
    s->Loops = c.loops;
    s->LoopType = c.type;
    g->setActive(true);
    // A step of zero seconds lets the component start without using up time, so the sample times
    // count from the start exactly.
    frame(0);  // it starts in its first frame
    double now = 0;
    for (const auto& sample : c.samples) {
      seconds(sample.at - now);
      now = sample.at;
      EXPECT_NEAR(g->transform().localScale().x, sample.value, 0.02f)
          << "loops " << c.loops << " type " << static_cast<int>(c.type) << " at " << sample.at;
    }
    EXPECT_EQ(g->transform().localScale().z, 1) << "z to its target as well";
    engine.destroy(g);
    frame();
  }
}

TEST_F(Background, ALocalScaleWithoutAutoPlayWaitsForPlayAnimAndAReplayStartsOver) {
  auto* g = object("sun", nullptr, false);
  auto* s = g->addComponent<game::AnimLocalScale>();
  s->TargetScale = {3, 3, 3};
  s->Duration = 2;
  s->Loops = 1;
  s->IsAutoPlay = false;
  g->setActive(true);
  seconds(1);
  EXPECT_EQ(g->transform().localScale().x, 1) << "nothing plays by itself";
  s->PlayAnim();
  seconds(1);
  EXPECT_NEAR(g->transform().localScale().x, 2, 0.02f);
  s->PlayAnim();  // the running one is killed, the new one goes from here
  seconds(1);
  // The second play goes from 2 to 3 over a full 2 s, so 1 s brings it to 2.5. Had the first play
  // gone on, the scale would already be 3.
  EXPECT_NEAR(g->transform().localScale().x, 2.5f, 0.02f);
  seconds(2);
  EXPECT_NEAR(g->transform().localScale().x, 3, 1e-4f) << "one loop, then it rests at the target";
}

TEST_F(Background, ADriftFadesInMovesFadesOutAndStartsOverFromItsFirstPose) {
  auto* g = object("bird", nullptr, false);
  g->transform().setLocalPosition({0, 2, 0});
  auto* sprite = g->addComponent<eng::SpriteRenderer>();
  sprite->setColor({1, 1, 1, 0});
  auto* d = g->addComponent<game::AnimLocalMoveAndFade>();
  d->TargetPos = {10, 4};
  d->TargetFadeA = 0.8f;
  d->Delay = 1;
  d->FadeDuration = 0.5f;
  d->MoveDuration = 2;
  g->setActive(true);
  frame(0);
  // TargetPos is a position and not an offset: y goes from 2 to 4, so it is 3 halfway through the
  // move at 2.5 s. At 4.25 s the object is back at (0, 2) and half faded in, 0.4 of 0.8.
  struct Pose {
    double at;
    float x, y, alpha;
  };
  // Delay 0-1, fade in 1-1.5, move 1.5-3.5, fade out 3.5-4, then again from the start without
  // the delay: fade in 4-4.5, move 4.5-6.5.
  const Pose poses[] = {{0.5, 0, 2, 0},      {1.25, 0, 2, 0.4f}, {2.5, 5, 3, 0.8f}, {3.75, 10, 4, 0.4f},
                        {4.25, 0, 2, 0.4f},  {5.5, 5, 3, 0.8f}};
  double now = 0;
  for (const auto& p : poses) {
    seconds(p.at - now);
    now = p.at;
    // The drift covers 10 units in 2 s, about 0.083 a frame, so the tolerance in x allows for one
    // frame.
    EXPECT_NEAR(g->transform().localPosition().x, p.x, 0.1f) << p.at;
    EXPECT_NEAR(g->transform().localPosition().y, p.y, 0.05f) << p.at;
    EXPECT_NEAR(sprite->color().a, p.alpha, 0.02f) << p.at;
  }
  EXPECT_EQ(g->transform().localPosition().z, 0);
}

TEST_F(Background, ADriftOfOneLoopEndsAtItsTargetFadedOut) {
  auto* g = object("cloud", nullptr, false);
  auto* sprite = g->addComponent<eng::SpriteRenderer>();
  auto* d = g->addComponent<game::AnimLocalMoveAndFade>();
  d->TargetPos = {-6, 0};
  d->Loops = 1;
  d->Delay = 0;
  d->MoveDuration = 1;
  g->setActive(true);
  // FadeDuration keeps its default here; the 4 s have to cover both fades as well as the move of 1
  // s.
  seconds(4);
  // After the last loop the object stays at the target and is not put back to its first pose.
  EXPECT_NEAR(g->transform().localPosition().x, -6, 1e-4f);
  EXPECT_NEAR(sprite->color().a, 0, 1e-4f);
}

TEST_F(Background, ALightFadingInStartsTheIdleClipOfTheListThatHoldsIt) {
  struct Case {
    const char* name;
    bool inList1, inList2;
    bool anim1Playing;
    float alpha;  // below 0.1 it fades in
    bool expect1, expect2;
  };
  // In the case with the busy first clip, expect1 is true because the test itself started that
  // clip; what the lights add is the second one.
  const Case cases[] = {
      {"first list", true, false, false, 0, true, false},
      {"both lists: the first wins", true, true, false, 0, true, false},
      {"first clip busy: the second", true, true, true, 0, true, true},
      {"second list only", false, true, false, 0, false, true},
      {"in no list", false, false, false, 0, false, false},
      {"fading out starts nothing", true, true, false, 0.5f, false, false},
  };
  for (const auto& c : cases) {
    auto* root = object("lights", nullptr, false);
    auto* lights = root->addComponent<game::SprRanFadeSpecial>();
    // Two lights: each cycle leaves one as it is, so both have the same part in the case.
    for (int i = 0; i < 2; ++i) {
      auto* l = light(&root->transform(), c.alpha);
      lights->_Lights.emplace_back(l);
      if (c.inList1) lights->_List1LightArr.emplace_back(l);
      if (c.inList2) lights->_List2LightArr.emplace_back(l);
    }
    auto* clip1 = object("cycle1", &root->transform())->addComponent<eng::ClipAnimation>();
    auto* clip2 = object("cycle2", &root->transform())->addComponent<eng::ClipAnimation>();
    // The clips are far longer than the one frame that is run, so a clip that was started is still
    // playing when it is checked.
    clip1->clip.length = clip2->clip.length = 100;
    lights->_lightCycleAnim1 = clip1;
    lights->_lightCycleAnim2 = clip2;
    root->setActive(true);
    // The clip must be playing before the first frame, in which the lights choose what to start.
    if (c.anim1Playing) clip1->play();
    frame();
    EXPECT_EQ(clip1->isPlaying(), c.expect1) << c.name;
    EXPECT_EQ(clip2->isPlaying(), c.expect2) << c.name;
    engine.destroy(root);
    frame();
  }

  // Without clips a light still fades in.
  auto* root = object("plain", nullptr, false);
  auto* lights = root->addComponent<game::SprRanFadeSpecial>();
  auto* a = light(&root->transform(), 0);
  auto* b = light(&root->transform(), 0);
  lights->_Lights = {a, b};
  lights->_List1LightArr = {a, b};
  root->setActive(true);
  frame();
  // The limit of 200 frames, about 3.3 s, makes a cycle that never ends fail the check below
  // instead of hanging the test.
  for (int i = 0; i < 200 && !lights->isNeedRanLight; ++i) frame();
  // The sum is checked because either light may be the one left at 0; the other has reached 0.6.
  EXPECT_NEAR(a->color().a + b->color().a, 0.6f, 1e-4f) << "one of the two faded in to alphaMax";
}

}  // namespace
