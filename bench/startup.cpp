// Start-up of the whole program, headless, to the first status request of the first game.
#include <benchmark/benchmark.h>

#include "tests/support/game_harness.hpp"

static void BM_HeadlessStartToFirstGame(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::GameHarness h;
    bool ok = h.bootToFirstGame();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("start-up did not reach the first game");
  }
}
BENCHMARK(BM_HeadlessStartToFirstGame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
