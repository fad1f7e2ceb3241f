// Ten minutes of game time played headless by the seeded bot: taps, props, failures, revives and
// restarts, frame by frame at 60 frames a second, with start-up. The same run twice, with the data
// folder on the disk and on a memory file system: the saves' flushes must not make the disk's
// slower. Counters: the process's fsyncs, those the frame thread made, and the time the frame
// thread waited on the disk (inside fsync or rename, or for the save writer).
#include <benchmark/benchmark.h>

#include "bench/disk_calls.hpp"
#include "engine/io/save_writer.hpp"
#include "tests/support/board_bot.hpp"
#include "tests/support/game_harness.hpp"

namespace {

void botPlaysTenMinutes(benchmark::State& state, const std::filesystem::path& base) {
  double fsyncs = 0, frameFsyncs = 0, frameWait = 0, writes = 0;
  int taps = 0;
  for (auto _ : state) {
    bench_support::RunFolder folder(base);
    const auto before = bench_support::DiskCalls::get().counts();
    eng::io::SaveWriterStats writer;
    {
      testing_support::GameHarness h(testing_support::GameHarness::Options{.dataFolder = folder.path().string()});
      if (!h.bootToPlay()) {
        state.SkipWithError("the game did not start");
        return;
      }
      testing_support::BoardBot bot(h, 20260101);
      bot.play(600.0);
      taps = bot.stats().taps;
      auto w = eng::io::SaveWriter::find(h.engine());
      // The program's end waits for the last saves as a quit does; that wait is the frame's too.
      h.sendQuit();
      if (w) writer = w->stats();
    }
    const auto calls = bench_support::DiskCalls::get().counts() - before;
    fsyncs += static_cast<double>(calls.fsyncs);
    frameFsyncs += static_cast<double>(calls.frameFsyncs);
    frameWait += calls.frameSeconds + writer.waitSeconds;
    writes += static_cast<double>(writer.writes);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["taps"] = taps;
  state.counters["fsyncs"] = fsyncs / runs;
  state.counters["frame_fsyncs"] = frameFsyncs / runs;
  state.counters["frame_disk_wait_ms"] = 1000 * frameWait / runs;
  state.counters["files_written"] = writes / runs;
  state.SetLabel(bench_support::isMemoryFileSystem(base) ? base.string() + " (memory)" : base.string() + " (disk)");
}

void BM_BotPlaysTenMinutesOnTheDisk(benchmark::State& state) { botPlaysTenMinutes(state, bench_support::diskBase()); }
void BM_BotPlaysTenMinutesInMemory(benchmark::State& state) { botPlaysTenMinutes(state, bench_support::memoryBase()); }

}  // namespace

BENCHMARK(BM_BotPlaysTenMinutesOnTheDisk)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_BotPlaysTenMinutesInMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
