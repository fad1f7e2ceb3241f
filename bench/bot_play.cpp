// Ten minutes of game time played headless by the seeded bot: taps, props, failures, revives and
// restarts, frame by frame at 60 frames a second, with start-up.
#include <benchmark/benchmark.h>

#include "tests/support/board_bot.hpp"
#include "tests/support/game_harness.hpp"

static void BM_BotPlaysTenMinutes(benchmark::State& state) {
  for (auto _ : state) {
    testing_support::GameHarness h;
    if (!h.bootToPlay()) {
      state.SkipWithError("the game did not start");
      return;
    }
    testing_support::BoardBot bot(h, 20260101);
    bot.play(600.0);
    state.counters["taps"] = bot.stats().taps;
  }
}
BENCHMARK(BM_BotPlaysTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
