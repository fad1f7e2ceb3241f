// What the boot does with a service whose start fails: one error line, and start-up goes on.
#include <gtest/gtest.h>

#include "framework/core/core.hpp"
#include "tests/support/game_harness.hpp"

namespace {

TEST(StartFailure, TheBootLogsTheServiceAndTheErrorJoinedByAnArrow) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  auto* core = fw::Core::main();
  ASSERT_NE(core, nullptr);
  const auto& handler = core->startFailureHandler();
  ASSERT_TRUE(handler) << "the boot hands every start failure to its handler";
  handler("Korvex.AudioManager", fw::Error{"AudioManager Error On Start", 406});
  EXPECT_TRUE(h.logContains("error: Korvex.AudioManager --> AudioManager Error On Start"));
}

}  // namespace
