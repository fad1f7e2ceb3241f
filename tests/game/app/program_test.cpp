#include "game/app/program.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/frame_pacer.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"

using testing_support::GameHarness;

namespace {

// Runs the program loop as the desktop does, one frame of 1/60 s per step; a run that would not
// end by itself is stopped after a minute of game time.
struct RunResult {
  int exitCode;
  int frames;
  double gameTime;
};
RunResult runFor(std::optional<double> seconds) {
  GameHarness h({.configure = [seconds](game::ProgramOptions& o) { o.seconds = seconds; }});
  int frames = 0;
  const int code = h.program().run([&] {
    h.clock().advance(1.0 / 60.0);
    if (++frames > 3600) h.engine().requestQuit();
  });
  return {code, frames, h.engine().time().time};
}

TEST(Program, SecondsZeroEndsTheRunAsSoonAsStartUpReachesTheFirstGame) {
  const RunResult run = runFor(0.0);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(game::StartupStatus::firstGameReached());
  EXPECT_LT(run.frames, 600) << "it ended by itself";
}

TEST(Program, SecondsEndTheRunAfterThatMuchGameTime) {
  const RunResult run = runFor(5.0);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_GE(run.gameTime, 5.0);
  EXPECT_LT(run.gameTime, 5.0 + 1.5 / 60.0);
}

// The program loop as a player's window runs it, with a pacer on the test's virtual clock: its
// sleeps move the clock instead of waiting. `window` false runs it headless.
struct PacedRun {
  int frames = 0;
  std::vector<std::pair<int, double>> sleeps;  // frame number, seconds
};
PacedRun runPaced(bool window) {
  PacedRun run;
  eng::VirtualClock* clock = nullptr;
  auto pacer = std::make_shared<eng::FramePacer>([&] { return clock->monotonicSeconds(); },
                                                 [&](double s) {
                                                   run.sleeps.emplace_back(run.frames, s);
                                                   clock->advance(s);
                                                 });
  auto options = window ? testing_support::windowOptions("dummy") : GameHarness::Options{};
  options.configure = [inner = options.configure, pacer](game::ProgramOptions& o) {
    if (inner) inner(o);
    o.paced = true;
    o.vsync = false;  // the offscreen window would wait for a refresh in real time
    o.pacer = pacer;
  };
  GameHarness h(options);
  clock = &h.clock();
  h.program().run([&] {
    ++run.frames;
    // Past start-up, the engine is asked for half the rate.
    if (run.frames == 120) h.engine().setTargetFrameRate(30);
    if (run.frames == 180) h.engine().requestQuit();
    if (!window) h.clock().advance(1.0 / 60.0);
  });
  return run;
}

TEST(Program, AWindowKeepsToTheEnginesTargetFrameRate) {
  const PacedRun run = runPaced(true);
  ASSERT_EQ(run.frames, 180);
  // Every frame but the last waited (on SDL's offscreen window): the rate start-up set, then the
  // one asked for.
  ASSERT_EQ(run.sleeps.size(), 179u);
  for (auto [frame, seconds] : run.sleeps)
    EXPECT_NEAR(seconds, frame < 120 ? 1.0 / 60.0 : 1.0 / 30.0, 1e-9) << "after frame " << frame;
}

TEST(Program, AHeadlessRunWaitsForNothing) {
  const PacedRun run = runPaced(false);
  EXPECT_EQ(run.frames, 180);
  EXPECT_TRUE(run.sleeps.empty());
}

}  // namespace
