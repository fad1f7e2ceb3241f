#include "engine/core/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

constexpr double P = 1.0 / 60.0;

// A clock that moves only when a frame works or the pacer sleeps; a sleep may wake late.
struct FakeTime {
  double now = 100.0;
  double oversleep = 0;
  double slept = 0;  // in the current wait
  FramePacer pacer{[this] { return now; }, [this](double s) {
                     slept += s;
                     now += s + oversleep;
                   }};
  // Runs a frame of `work` seconds and the wait after it; tells how long the pacer slept.
  double frame(double work, int rate = 60) {
    now += work;
    slept = 0;
    pacer.waitForNextFrame(rate);
    return slept;
  }
};

struct Step {
  double work;
  int rate;
  double sleep;  // expected
};

struct Case {
  const char* what;
  double oversleep;
  std::vector<Step> steps;
};

TEST(FramePacer, SleepsToEachFramesDeadline) {
  const Case cases[] = {
      {"the first frame waits a whole period; frames that take no time come a period apart", 0,
       {{0, 60, P}, {0, 60, P}, {0, 60, P}}},
      {"a frame's work is taken off its sleep", 0, {{0, 60, P}, {0.010, 60, P - 0.010}, {0.005, 60, P - 0.005}}},
      {"a sleep that wakes late is made up by the next one", 0.002, {{0, 60, P}, {0, 60, P - 0.002}, {0, 60, P - 0.002}}},
      {"frames that already waited a period for the display sleep nothing", 0,
       {{0, 60, P}, {P, 60, 0}, {P, 60, 0}, {P, 60, 0}}},
      {"a frame late by less than a period: the next one makes the time up", 0,
       {{0, 60, P}, {P + 0.005, 60, 0}, {0, 60, P - 0.005}, {0, 60, P}}},
      {"after a stall the frames come a period apart, not hurried", 0, {{0, 60, P}, {0.1, 60, 0}, {0, 60, P}, {0, 60, P}}},
      {"no rate waits for nothing", 0, {{0, 0, 0}, {0.001, 0, 0}, {0, -5, 0}}},
      {"a rate set after none counts from then", 0, {{0, 0, 0}, {0.004, 60, P}, {0, 60, P}}},
      {"a new rate counts anew with its own period", 0, {{0, 60, P}, {0, 30, 1.0 / 30}, {0.01, 30, 1.0 / 30 - 0.01}}},
  };
  for (const Case& c : cases) {
    FakeTime t;
    t.oversleep = c.oversleep;
    int i = 0;
    for (const Step& s : c.steps) EXPECT_NEAR(t.frame(s.work, s.rate), s.sleep, 1e-9) << c.what << ", frame " << i++;
  }
}

TEST(FramePacer, NeverRunsFasterThanTheRateWhateverTheFramesCost) {
  // A display that refreshes a little faster than the rate (16.5 ms), frames of every cost, and
  // sleeps that wake up to a millisecond late: no stretch of frames is shorter than its periods.
  const double works[] = {0.0165, 0.0, 0.003, 0.0165, 0.016, 0.0001, 0.02, 0.0165};
  FakeTime t;
  t.oversleep = 0.001;
  std::vector<double> begins;
  for (int i = 0; i < 600; ++i) {
    t.frame(works[i % 8]);
    begins.push_back(t.now);
  }
  for (std::size_t from = 0; from < begins.size(); from += 37)
    for (std::size_t to = from + 1; to < begins.size(); to += 53)
      EXPECT_GE(begins[to] - begins[from], static_cast<double>(to - from - 1) * P - 1e-9) << from << " to " << to;
  // And it keeps up: 600 frames take about ten seconds, not more.
  EXPECT_LT(begins.back() - begins.front(), 600 * P + 0.05);
}

}  // namespace
}  // namespace eng
