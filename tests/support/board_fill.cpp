/*
 * Lays 200 balls of chosen grades by hand, in place of whatever the board holds, and then runs the
 * harness for 8 s so that physics settles them. Both fills need a board that already exists, since
 * its pointer is used unchecked, and both stop the board's loops before they return its balls.
 */
#include "tests/support/board_fill.hpp"

#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/shell/config/game_const.hpp"
#include "tests/support/game_harness.hpp"

namespace testing_support {

namespace {

game::Ball* layBall(GameHarness& h, int grade, float x, float y) {
  auto* board = h.board();
  auto* b = game::Ball::CreateInstance(h.service<game::IPoolController>());
  b->SetData(game::EBallType::ENormal, grade, game::EBallStaus::EInBoard);
  b->transform().setParent(board->Container(), false);
  b->transform().setPosition({x, y, 0});
  b->SwitchStaus(game::EBallStaus::EInBoard);
  return b;
}

}  // namespace

// The row number picks the grade: rows 0 and 1 give 1, rows 2 and 3 give 2, rows 4 and 5 give 3,
// and row 6 starts again at 1.
void fillBoardWithLinkedPile(GameHarness& h) {
  auto* board = h.board();
  board->StopAllLoops();
  board->ReturnBoardBalls();
  const float width = 2 * game::BoardLayout::kInnerHalfWidth;
  int n = 0;
  float y = game::BoardLayout::kFloorY;
  for (int row = 0; n < 200; ++row) {
    const int grade = 1 + (row / 2) % 3;
    // A ball's diameter is its scale (the collider's radius is half a unit); a hair between
    // neighbours so that none starts inside another.
    const float d = game::GameConst::BallScaleMin + game::GameConst::BallScaleFactor * static_cast<float>(grade);
    const float step = d + 0.01f;
    const int perRow = static_cast<int>(width / step);
    // Half a diameter before the row and half after it keep y at the centre line, even where the
    // next row's balls are larger.
    y += d / 2;
    for (int i = 0; i < perRow && n < 200; ++i, ++n)
      layBall(h, grade, -game::BoardLayout::kInnerHalfWidth + step / 2 + static_cast<float>(i) * step, y);
    y += d / 2 + 0.01f;
  }
  h.advance(8.0);
}

void fillBoardWith200Balls(GameHarness& h) {
  auto* board = h.board();
  board->StopAllLoops();
  board->ReturnBoardBalls();
  int n = 0;
  for (float y = game::BoardLayout::kFloorY + 0.5f; n < 200; y += 0.95f)
    for (float x = -game::BoardLayout::kInnerHalfWidth + 0.5f; x < game::BoardLayout::kInnerHalfWidth - 0.5f && n < 200;
         x += 1.0f, ++n) {
      // Odd balls shift by 0.1, so columns do not stand exactly upright.
      layBall(h, 1 + n % 3, x + 0.1f * (n % 2), y);
    }
  h.advance(8.0);
}

}  // namespace testing_support
