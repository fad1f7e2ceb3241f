#include "game/app/program.hpp"

#include <gtest/gtest.h>

#include "game/shell/boot/startup_status.hpp"
#include "tests/support/game_harness.hpp"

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

}  // namespace
