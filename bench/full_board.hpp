#pragma once
#include <benchmark/benchmark.h>

#include "game/services/ui/ui.hpp"
#include "tests/support/board_fill.hpp"
#include "tests/support/game_harness.hpp"

namespace bench_support {

// Boots to the first game's play and fills the board to 200 balls, the load the frame benchmarks
// measure. False, with the run marked as failed, when the game screen did not open.
inline bool bootToFullBoard(benchmark::State& state, testing_support::GameHarness& h) {
  if (!h.bootToPlay() || !h.service<game::IUI>().IsExistUI("UIGame", true)) {
    state.SkipWithError("the game screen did not open");
    return false;
  }
  testing_support::fillBoardWith200Balls(h);
  return true;
}

}  // namespace bench_support
