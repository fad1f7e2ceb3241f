// A rendered frame as a player's machine draws it: the software renderer into a window (SDL's
// offscreen "dummy" driver, no X server needed), 200 balls on the board and the game screen's HUD
// over them.
#include <benchmark/benchmark.h>

#include "bench/full_board.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"

namespace {

void BM_RenderedFrame200BallsAndHud(benchmark::State& state) {
  testing_support::GameHarness h(testing_support::windowOptions("dummy"));
  if (!bench_support::bootToFullBoard(state, h)) return;
  h.service<game::IEntityManager>().GameEntityExcute().AddScore(12345);
  for (auto _ : state) h.frame();
  state.counters["balls"] = static_cast<double>(h.board()->GetBoardBalls().size());
}

}  // namespace

BENCHMARK(BM_RenderedFrame200BallsAndHud)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
