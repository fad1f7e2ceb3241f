/*
 * Components that play tweens and clips are driven through the engine's frames, and a last test
 * evaluates curves directly, without an engine. The fields are set after addComponent but before
 * the first step, in time for the play that uses them.
 */
#include "engine/tween/tween_animation.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/clip_animation.hpp"
#include "tween_fixture.hpp"

namespace {

TEST_F(TweenFixture, ATweenAnimationPlaysFromItsStartAndAgainOnEachEnable) {
  auto* obj = object();
  auto* anim = obj->addComponent<eng::TweenAnimation>();
  anim->endValue = {10, 0, 0};
  anim->duration = 1;
  anim->ease = eng::Ease::Linear;
  steps(30);
  // A linear 0 to 10 in 60 frames moves about 0.17 a frame, so a tolerance of 0.3 allows for a
  // start one frame late.
  EXPECT_NEAR(obj->transform().localPosition().x, 5, 0.3f);
  obj->setActive(false);
  steps(30);
  EXPECT_NEAR(obj->transform().localPosition().x, 5, 0.3f) << "paused while disabled";
  obj->transform().setLocalPosition({0, 0, 0});
  obj->setActive(true);
  // One step more than the 60 of the duration leaves room for the frame in which the play begins.
  steps(61);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, 10);
}

TEST_F(TweenFixture, ATweenAnimationWithoutAutoPlayWaitsForPlay) {
  auto* obj = object();
  auto* anim = obj->addComponent<eng::TweenAnimation>();
  anim->animationType = eng::TweenAnimationType::Scale;
  anim->endValue = {2, 2, 1};
  anim->autoPlay = false;
  steps(90);
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 1);
  anim->play();
  // duration is left at its default, which has to fit into these 120 frames, or 2 s.
  steps(120);
  EXPECT_FLOAT_EQ(obj->transform().localScale().x, 2);
}

TEST_F(TweenFixture, AClipPlaysOnceToItsLengthOrLoops) {
  auto* obj = object();
  auto* clip = obj->addComponent<eng::ClipAnimation>();
  std::vector<float> seen;
  clip->clip.length = 0.5f;
  clip->clip.sample = [&](eng::GameObject&, float t) { seen.push_back(t); };
  clip->play();
  EXPECT_TRUE(clip->isPlaying());
  // 40 frames are 0.667 s, past the length of 0.5 s, yet the last sample is taken at 0.5, so the
  // clip ends on its final state. With loop set, the same 40 frames wrap round and time() stays
  // below the length.
  steps(40);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FLOAT_EQ(seen.back(), 0.5f);
  clip->clip.loop = true;
  clip->play();
  steps(40);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_LT(clip->time(), 0.5f);
}

}  // namespace

#include "engine/tween/animation_curve.hpp"

namespace {

TEST(AnimationCurve, FollowsItsKeysAndHoldsBeyondThem) {
  // The keys are given out of order and have to be sorted for 0.25 to fall halfway between (0, 0)
  // and (0.5, 1). Outside the keys the end values hold, and a curve without keys gives 0.
  eng::AnimationCurve wave({{1, 0}, {0, 0}, {0.5f, 1}});
  struct Case {
    float t, expected;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{0.75f, 0.5f}, Case{2, 0}})
    EXPECT_FLOAT_EQ(wave.evaluate(c.t), c.expected) << c.t;
  eng::AnimationCurve smooth({{0, 0}, {1, 1}}, true);
  EXPECT_FLOAT_EQ(smooth.evaluate(0.5f), 0.5f);
  // The smooth curve sets off slowly, so at a quarter it lies below the straight line, while the
  // middle stays at 0.5.
  EXPECT_LT(smooth.evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(eng::AnimationCurve().evaluate(0.3f), 0);
}

}  // namespace
