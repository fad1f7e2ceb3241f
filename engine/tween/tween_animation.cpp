/*
 * Builds a tween from the component's values and keeps its handle, which the start, enable,
 * disable and destroy hooks then drive. Calls on an ended tween do nothing, so the hooks need no
 * test for one.
 */
#include "engine/tween/tween_animation.hpp"

#include "engine/core/transform.hpp"
#include "engine/tween/transform_tweens.hpp"

namespace eng {

// Overwrites tween_ without ending the tween it held, so a running one has to be killed first, as
// restart does.
void TweenAnimation::createTween() {
  Transform& t = transform();
  switch (animationType) {
    case TweenAnimationType::Move: tween_ = tween::move(t, endValue, duration); break;
    case TweenAnimationType::LocalMove: tween_ = tween::localMove(t, endValue, duration); break;
    case TweenAnimationType::Rotate: tween_ = tween::rotate(t, endValue.z, duration); break;
    case TweenAnimationType::LocalRotate: tween_ = tween::localRotate(t, endValue.z, duration); break;
    case TweenAnimationType::Scale: tween_ = tween::scale(t, endValue, duration); break;
  }
  tween_.setEase(ease).setDelay(delay).setLoops(loops, loopType);
}

void TweenAnimation::start() {
  started_ = true;
  createTween();
  if (!autoPlay) tween_.pause();
}

void TweenAnimation::onEnable() {
  // The first enable comes before start, which builds the tween; later ones play it anew.
  if (started_ && autoPlay) restart();
}

void TweenAnimation::onDisable() { pause(); }

void TweenAnimation::onDestroy() { tween_.kill(); }

// An ended tween is built anew from the current pose; before start has run, play builds nothing.
void TweenAnimation::play() {
  if (!tween_.isActive() && started_) createTween();
  tween_.play();
}

void TweenAnimation::pause() { tween_.pause(); }

void TweenAnimation::restart() {
  tween_.kill();
  createTween();
}

}  // namespace eng
