// One replay of the drawing drum, headless with a fixed seed: 35 balls dropped into the turning
// drum, six pulls with the lucky phase, the stop; about 20 s of game time. The time counted is
// the replay's frames (physics, tweens, tasks), not the drum's construction.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/support/drum_rig.hpp"

static void BM_DrumReplay(benchmark::State& state) {
  for (auto _ : state) {
    test_support::DrumRig rig(5);
    std::vector<int> pulled;
    const auto start = std::chrono::steady_clock::now();
    rig.RunReplay({12, 45, 3, 59, 0, 17}, pulled);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(pulled.data());
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_DrumReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7)->ReportAggregatesOnly(true);
