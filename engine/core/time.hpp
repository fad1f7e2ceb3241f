#pragma once
#include <cstdint>

namespace eng {

// The frame's view of the three clocks. Game time is scaled by timeScale and clamped per frame;
// unscaled time is the frame time without scale; real time is the clock source since start-up.
struct Time {
  double time = 0;            // game time, seconds
  double unscaledTime = 0;    // seconds
  double realtime = 0;        // seconds since the engine started, read at the frame's start
  float deltaTime = 0;        // game seconds of this frame
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 1.0f / 60.0f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
};

enum class TimeBase { Game, Unscaled, Real };

}  // namespace eng
