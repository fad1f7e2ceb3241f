// A record save as the game does it after every merge: the text of the record and the atomic
// replacement of its file (two flushes to disk), and the load at start-up.
#include <benchmark/benchmark.h>

#include "engine/serial/record_file.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "tests/game/services/persist_test_records.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

persist_test::GameEntity playedRecord() {
  auto e = persist_test::newGameEntity();
  e.Score = 123456;
  e.HighScore = 654321;
  e.DesBall = 98765;
  e.NextLevelDesBall = 98790;
  e.GameLevel = 3292;
  return e;
}

}  // namespace

static void BM_RecordText(benchmark::State& state) {
  const auto e = playedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(eng::serial::writeRecordFile(e));
}
BENCHMARK(BM_RecordText)->Unit(benchmark::kMicrosecond);

static void BM_RecordRead(benchmark::State& state) {
  const std::string text = eng::serial::writeRecordFile(playedRecord());
  for (auto _ : state) {
    persist_test::GameEntity e;
    benchmark::DoNotOptimize(eng::serial::readRecordFile(text, e));
  }
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMicrosecond);

static void BM_RecordSave(benchmark::State& state) {
  test_support::TempFolder dir;
  game::PersistManager persist;
  persist.SetFolder(game::SavePath::PersistentDataPath, dir.path());
  game::JsonSerializer serializer;
  auto e = playedRecord();
  for (auto _ : state) {
    ++e.Score;
    if (!persist.Save("GameEntity", e, serializer)) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
