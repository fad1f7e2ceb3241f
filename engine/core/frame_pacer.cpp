#include "engine/core/frame_pacer.hpp"

#include <chrono>
#include <thread>

namespace eng {

FramePacer::FramePacer()
    : FramePacer(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::waitForNextFrame(int framesPerSecond) {
  if (framesPerSecond <= 0) {
    rate_ = 0;
    return;
  }
  const double period = 1.0 / framesPerSecond;
  const double now = now_();
  if (framesPerSecond != rate_) {
    // When the frame just done began is not known: a whole period from now is never too soon.
    rate_ = framesPerSecond;
    deadline_ = now + period;
  }
  if (now < deadline_) {
    sleep_(deadline_ - now);
    deadline_ += period;
  } else if (now < deadline_ + period) {
    deadline_ += period;
  } else {
    deadline_ = now + period;
  }
}

}  // namespace eng
