// A frame with the busiest effects running beside the full 200-ball board: the "2048" fireworks
// fired again as soon as their last shell has burst, the dollar blast with them, and the
// animated background behind the board, headless and drawn by the software renderer into a
// window (SDL's offscreen "dummy" driver), as shipped and with the background's blur switched on.
#include <benchmark/benchmark.h>

#include "bench/full_board.hpp"
#include "engine/core/game_object.hpp"
#include "game/board/bg/camera_blur.hpp"
#include "game/board/board/game_board.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"

namespace {

enum class Drawn { Headless, Software, SoftwareWithBlur, SoftwareBackgroundOnly, SoftwareBare };

void effectFrames(benchmark::State& state, Drawn drawn) {
  testing_support::GameHarness h(drawn == Drawn::Headless ? testing_support::GameHarness::Options{}
                                                           : testing_support::windowOptions("dummy"));
  if (!bench_support::bootToFullBoard(state, h)) return;
  if (drawn == Drawn::SoftwareWithBlur)
    if (auto* cam = h.engine().find("BgCon/BgCamera"))
      if (auto* blur = cam->getComponent<game::CameraBlur>()) blur->setEnabled(true);
  const bool bursts = drawn != Drawn::SoftwareBackgroundOnly && drawn != Drawn::SoftwareBare;
  if (drawn == Drawn::SoftwareBare)
    if (auto* bg = h.engine().find("BgCon")) bg->setActive(false);
  int frame = 0;
  for (auto _ : state) {
    // Every 1.5 s: the six shells have all burst by then, and their sparks still fly.
    if (bursts && frame++ % 90 == 0) {
      game::KorvexEx::CallEmpty<game::EventBoom2048>();
      game::KorvexEx::Call(game::FXMoney("PayPal", 1.0f));
    }
    h.frame();
  }
  state.counters["balls"] = static_cast<double>(h.board()->GetBoardBalls().size());
}

void BM_EffectsFrame200Headless(benchmark::State& state) { effectFrames(state, Drawn::Headless); }
void BM_EffectsFrame200Software(benchmark::State& state) { effectFrames(state, Drawn::Software); }
void BM_EffectsFrame200SoftwareBlur(benchmark::State& state) { effectFrames(state, Drawn::SoftwareWithBlur); }
// For comparison: the background alone, and neither bursts nor background.
void BM_EffectsFrame200SoftwareBackgroundOnly(benchmark::State& state) { effectFrames(state, Drawn::SoftwareBackgroundOnly); }
void BM_EffectsFrame200SoftwareBare(benchmark::State& state) { effectFrames(state, Drawn::SoftwareBare); }

}  // namespace

BENCHMARK(BM_EffectsFrame200Headless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Drawn frames are slow to set up (the board settles for 8 s of drawn frames): fewer runs.
BENCHMARK(BM_EffectsFrame200Software)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectsFrame200SoftwareBlur)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectsFrame200SoftwareBackgroundOnly)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EffectsFrame200SoftwareBare)->Unit(benchmark::kMillisecond)->Iterations(60)->Repetitions(3)->ReportAggregatesOnly(true);
