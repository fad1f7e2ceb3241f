// A rendered frame as a player's machine draws it: the software renderer into a window (SDL's
// offscreen "dummy" driver, no X server needed), 200 balls on the board and the game screen's HUD
// over them.
#include <benchmark/benchmark.h>

#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace {

void fillBoard(testing_support::GameHarness& h) {
  auto* board = h.board();
  board->StopAllLoops();
  board->ReturnBoardBalls();
  auto& pools = h.service<game::IPoolController>();
  int n = 0;
  for (float y = game::BoardLayout::kFloorY + 0.5f; n < 200; y += 0.95f)
    for (float x = -game::BoardLayout::kInnerHalfWidth + 0.5f; x < game::BoardLayout::kInnerHalfWidth - 0.5f && n < 200;
         x += 1.0f, ++n) {
      auto* b = game::Ball::CreateInstance(pools);
      b->SetData(game::EBallType::ENormal, 1 + n % 3, game::EBallStaus::EInBoard);
      b->transform().setParent(board->Container(), false);
      b->transform().setPosition({x + 0.1f * (n % 2), y, 0});
      b->SwitchStaus(game::EBallStaus::EInBoard);
    }
  h.advance(8.0);
}

void BM_RenderedFrame200BallsAndHud(benchmark::State& state) {
  testing_support::GameHarness::Options options;
  options.configure = [](game::ProgramOptions& po) {
    po.headless = false;
    po.videoDriver = "dummy";
    po.softwareRenderer = true;
  };
  testing_support::GameHarness h(options);
  if (!h.bootToPlay() || !h.service<game::IUI>().IsExistUI("UIGame", true)) {
    state.SkipWithError("the game screen did not open");
    return;
  }
  fillBoard(h);
  h.service<game::IEntityManager>().GameEntityExcute().AddScore(12345);
  for (auto _ : state) h.frame();
  state.counters["balls"] = static_cast<double>(h.board()->GetBoardBalls().size());
}

}  // namespace

BENCHMARK(BM_RenderedFrame200BallsAndHud)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
