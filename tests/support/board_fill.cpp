/*
 * Clears the running board and refills it with pooled balls in a staggered grid, then lets physics
 * settle them. The harness must already have a board.
 */
#include "tests/support/board_fill.hpp"

#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "tests/support/game_harness.hpp"

namespace testing_support {

void fillBoardWith200Balls(GameHarness& h) {
  auto* board = h.board();
  board->StopAllLoops();
  board->ReturnBoardBalls();
  auto& pools = h.service<game::IPoolController>();
  int n = 0;
  // Both loops share n, so the last row may stop part-way.
  for (float y = game::BoardLayout::kFloorY + 0.5f; n < 200; y += 0.95f)
    for (float x = -game::BoardLayout::kInnerHalfWidth + 0.5f; x < game::BoardLayout::kInnerHalfWidth - 0.5f && n < 200;
         x += 1.0f, ++n) {
      auto* b = game::Ball::CreateInstance(pools);
      // Balls 0, 1, 2, 3 get grades 1, 2, 3, 1, so neighbours in a row differ.
      b->SetData(game::EBallType::ENormal, 1 + n % 3, game::EBallStaus::EInBoard);
      b->transform().setParent(board->Container(), false);
      b->transform().setPosition({x + 0.1f * (n % 2), y, 0});
      b->SwitchStaus(game::EBallStaus::EInBoard);
    }
  h.advance(8.0);
}

}  // namespace testing_support
