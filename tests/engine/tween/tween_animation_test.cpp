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
  EXPECT_NEAR(obj->transform().localPosition().x, 5, 0.3f);
  obj->setActive(false);
  steps(30);
  EXPECT_NEAR(obj->transform().localPosition().x, 5, 0.3f) << "paused while disabled";
  obj->transform().setLocalPosition({0, 0, 0});
  obj->setActive(true);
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
