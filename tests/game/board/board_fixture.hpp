#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/command/command.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace board_testing {

// A game booted to play with its loops stopped, so that a test lays out the board itself.
struct BoardTest : ::testing::Test {
  testing_support::GameHarness h;

  void SetUp() override {
    ASSERT_TRUE(h.bootToPlay());
    board().StopAllLoops();
    board().ReturnBoardBalls();
    h.frame();
    h.clearEvents();
  }

  game::GameBoard& board() { return *h.board(); }
  game::IGameController& controller() { return h.service<game::IGameController>(); }
  game::GameEntityExcute& progress() { return h.service<game::IEntityManager>().GameEntityExcute(); }
  game::IPoolController& pools() { return h.service<game::IPoolController>(); }
  game::TaskManager& tasks() { return dynamic_cast<game::TaskManager&>(h.service<game::ITaskM>()); }
  game::IUIGameManager& propTips() { return h.service<game::IUIGameManager>(); }

  // Rents a ball and puts it on the board at a world position, as a drop would.
  game::Ball& place(game::EBallType type, int grade, eng::Vec2 at) {
    game::Ball* b = game::Ball::CreateInstance(pools());
    b->SetData(type, grade, game::EBallStaus::EInBoard);
    b->transform().setParent(board().Container(), false);
    b->transform().setPosition({at.x, at.y, 0});
    b->SwitchStaus(game::EBallStaus::EInBoard);
    return *b;
  }
  game::Ball& place(int grade, eng::Vec2 at) { return place(game::EBallType::ENormal, grade, at); }

  // A row of touching balls of one grade on the floor, from x0 to the right. They overlap by less
  // than the physics' tolerance, so the solver leaves them touching where they are.
  std::vector<game::Ball*> row(int grade, int count, float x0 = -4.0f) {
    const float d = 2 * 0.5f * (0.7f + 0.1f * grade);
    std::vector<game::Ball*> out;
    for (int i = 0; i < count; ++i)
      out.push_back(&place(grade, {x0 + d / 2 + i * (d - 0.002f), game::BoardLayout::kFloorY + d / 2}));
    return out;
  }

  void settle(double seconds = 1.0) { h.advance(seconds); }

  void tap(game::Ball& b) { h.tapWorld(b.CenterPos()); }

  std::vector<game::Ball*> boardBalls() { return board().GetBoardBalls(); }
  int sumOfNumbers() {
    int s = 0;
    for (auto* b : boardBalls()) s += b->Number();
    return s;
  }
};

}  // namespace board_testing
