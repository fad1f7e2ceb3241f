// The group search of a tap on a 200-ball pile of one grade: the flood fill over the touching
// contacts that finds every ball of the group.
#include <benchmark/benchmark.h>

#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "tests/support/game_harness.hpp"

static void BM_GroupSearch200OneGrade(benchmark::State& state) {
  testing_support::GameHarness h;
  if (!h.bootToPlay()) {
    state.SkipWithError("the game did not start");
    return;
  }
  auto* board = h.board();
  // The loops are stopped before the balls are returned, so that the pile is built from the balls
  // made below.
  board->StopAllLoops();
  board->ReturnBoardBalls();
  auto& pools = h.service<game::IPoolController>();
  int n = 0;
  // Fills rows from the floor up, 0.85 apart with balls 0.82 apart. n runs on across rows, and
  // both loops test it, so filling stops at 200 even in mid-row.
  for (float y = game::BoardLayout::kFloorY + 0.45f; n < 200; y += 0.85f)
    for (float x = -game::BoardLayout::kInnerHalfWidth + 0.4f; x < game::BoardLayout::kInnerHalfWidth - 0.4f && n < 200;
         x += 0.82f, ++n) {
      auto* b = game::Ball::CreateInstance(pools);
      b->SetData(game::EBallType::ENormal, 1, game::EBallStaus::EInBoard);
      b->transform().setParent(board->Container(), false);
      // Balls with an odd n sit 0.05 further right.
      b->transform().setPosition({x + 0.05f * (n % 2), y, 0});
      b->SwitchStaus(game::EBallStaus::EInBoard);
    }
  // The search follows contacts, so the balls need game time to fall and touch before timing
  // starts.
  h.advance(8.0);
  auto balls = board->GetBoardBalls();
  // Keeps the last group's size, reported beside the ball count to show how much of the pile the
  // search reached.
  std::size_t found = 0;
  for (auto _ : state) {
    auto group = balls.front()->GetInterBallLinked();
    found = group.size();
    benchmark::DoNotOptimize(group.data());
  }
  state.counters["group"] = static_cast<double>(found);
  state.counters["balls"] = static_cast<double>(balls.size());
}
BENCHMARK(BM_GroupSearch200OneGrade)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
