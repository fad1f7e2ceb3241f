#pragma once
#include <functional>

namespace eng {

// Keeps a loop of frames to a target rate on the real clock. Each frame may begin at its
// deadline, one period after the one before it: the deadlines follow one another rather than the
// frames, so a sleep that wakes a little late, or a present that already waited for the display,
// costs the rate nothing. A frame that overran its deadline by less than a period leaves the count
// as it is (the next frame makes the time up); one that overran it by more begins a new count from
// now, so that the frames after a stall come one period apart instead of hurrying to catch up.
// Over any stretch of time the loop never runs faster than the rate.
class FramePacer {
 public:
  using Now = std::function<double()>;               // monotonic seconds
  using Sleep = std::function<void(double seconds)>;  // waits about that long (may wake later)

  // The steady clock, sleeping the thread.
  FramePacer();
  FramePacer(Now now, Sleep sleep);

  // Called once a frame is done: waits until the next frame may begin at `framesPerSecond`.
  // A rate of 0 or less waits for nothing; a new rate (the first one too) counts from now.
  void waitForNextFrame(int framesPerSecond);

  // When the frame after the next one may begin, in the clock's seconds (none before a rate).
  double nextDeadline() const { return deadline_; }

 private:
  Now now_;
  Sleep sleep_;
  int rate_ = 0;  // of the running count; 0: none
  double deadline_ = 0;
};

}  // namespace eng
