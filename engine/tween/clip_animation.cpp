/*
 * Advances a clip's time by the engine's frame delta while playing and passes each new time to the
 * clip's sample function; stopping leaves the last pose.
 */
#include "engine/tween/clip_animation.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace eng {

void ClipAnimation::start() {
  if (playAutomatically) play();
}

void ClipAnimation::play() {
  playing_ = true;
  time_ = 0;
  if (clip.sample) clip.sample(gameObject(), 0);
}

void ClipAnimation::stop() { playing_ = false; }

void ClipAnimation::onDisable() { playing_ = false; }

void ClipAnimation::update() {
  if (!playing_) return;
  time_ += engine().time().deltaTime;
  const float length = clip.length > 0 ? clip.length : 0;
  if (time_ >= length) {
    if (clip.loop && length > 0) {
      // Keeps the overshoot: with length 2, a time of 2.5 continues at 0.5.
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = false;
    }
  }
  if (clip.sample) clip.sample(gameObject(), time_);
}

}  // namespace eng
