// A frame of the board with 200 balls on it: the physics step, the balls' per-frame work and the
// link check (one check every 30 frames, as the 0.5 s loop does at 60 frames a second), with the
// whole frame around them (tweens, ticks, the null renderer).
#include <benchmark/benchmark.h>

#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "tests/support/board_fill.hpp"
#include "tests/support/game_harness.hpp"

namespace {

void boardFrames(benchmark::State& state, bool stir) {
  testing_support::GameHarness h;
  if (!h.bootToPlay()) {
    state.SkipWithError("the game did not start");
    return;
  }
  testing_support::fillBoardWith200Balls(h);
  auto* board = h.board();
  auto& controller = h.service<game::IGameController>();
  auto balls = board->GetBoardBalls();
  int frame = 0;
  for (auto _ : state) {
    if (stir)
      for (auto* b : balls) b->Rigidbody()->wakeUp();
    if (++frame % 30 == 0)
      controller.AddCheckInterBallsCmd([board](game::ActionCommand& c) { board->CheckLinkedBallsAndOutline(c); });
    h.frame();
  }
  state.counters["balls"] = static_cast<double>(board->GetBoardBalls().size());
}

void BM_BoardFrame200Settled(benchmark::State& state) { boardFrames(state, false); }
void BM_BoardFrame200Awake(benchmark::State& state) { boardFrames(state, true); }

// The board's own share of a frame, without the engine's renderer and UI walks: one physics step,
// every ball's per-frame work, and the link check every 30th frame.
void BM_BoardWork200(benchmark::State& state) {
  testing_support::GameHarness h;
  if (!h.bootToPlay()) {
    state.SkipWithError("the game did not start");
    return;
  }
  testing_support::fillBoardWith200Balls(h);
  auto* board = h.board();
  auto& controller = h.service<game::IGameController>();
  auto& physics = eng::Physics2D::of(h.engine());
  auto balls = board->GetBoardBalls();
  int frame = 0;
  for (auto _ : state) {
    for (auto* b : balls) b->Rigidbody()->wakeUp();
    physics.simulate(1.0f / 60.0f);
    for (auto* b : balls) b->KeepIconUpright();
    if (++frame % 30 == 0)
      controller.AddCheckInterBallsCmd([board](game::ActionCommand& c) { board->CheckLinkedBallsAndOutline(c); });
  }
}

}  // namespace

BENCHMARK(BM_BoardFrame200Settled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardWork200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrame200Awake)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
