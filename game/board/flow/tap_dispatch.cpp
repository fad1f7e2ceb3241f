// The tap dispatch of the game controller: one tap on a ball becomes at most one board command.
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/command.hpp"
#include "game/board/commands/input_2048_ball_command.hpp"
#include "game/board/commands/input_borad_ball_command.hpp"
#include "game/board/commands/input_prop_absorb_ball_command.hpp"
#include "game/board/commands/input_prop_hammer_ball_command.hpp"
#include "game/board/commands/special_ball_commands.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

// Filters the tap step by step, then tries the ball's own kind, an open prop and the linked group,
// in that order.
void GameController::AddInputCommand(eng::Collider2D& collider) {
  if (commands_.IsForbidInputCommand()) return;
  if (!collider.gameObject().compareTag(GameConst::Tag_Ball)) return;
  auto* body = collider.attachedRigidbody();
  if (!body) {
    eng::Log::warning("TryToBall  :{} warining ", collider.gameObject().name());
    return;
  }
  Ball* ball = body->gameObject().getComponent<Ball>();
  // A ball on its way out (a "2048" ball already bursting) takes no second command.
  if (!ball || ball->IsLeaving()) return;
  GameBoard* board = Board();
  if (!board) return;

  // The order matters: a special ball tapped while a prop tip is open runs its own command and no
  // prop is spent.
  if (CheckBallTypeOnClickBall(*ball) || CheckPropOnClickBall(*ball)) {
    raiseWarning(EGameFinishWarningStaus::EStop);
    return;
  }
  auto group = ball->GetInterBallLinked();
  // A lone ball is no move, so the tap is dropped and a running warning goes on.
  if (group.size() < 2) return;
  if (_isWarning) {
    _isWarning = false;
    raiseWarning(EGameFinishWarningStaus::EStop);
  }
  int pp = 0, am = 0;
  // Counted before the command is made, because the command takes the counts as arguments.
  CheckOnDesSpecialBall(group, pp, am);
  commands_.AddImmdiatelyCommand(std::make_shared<InputBoradBallCommand>(*this, pp, am, *ball, group, false));
  board->WriteToLinkDesCount();
}

// The kinds are tested one after another and the first match takes the tap. The board may be null
// here, which skips the notification but not the command.
bool GameController::CheckBallTypeOnClickBall(Ball& ball) {
  GameBoard* board = Board();
  auto click = [this] { audio_.SimplePlaySound("special_ball_click", 0, "ogg"); };
  if (ball.IsPP()) {
    click();
    commands_.AddImmdiatelyCommand(std::make_shared<InputPPBallCommand>(ball, true));
    if (board) board->OnClickPPBall();
    return true;
  }
  if (ball.IsAma()) {
    click();
    commands_.AddImmdiatelyCommand(std::make_shared<InputAmaBallCommand>(ball, true));
    if (board) board->OnClickAmaBall();
    return true;
  }
  if (ball.IsGift()) {
    click();
    commands_.AddImmdiatelyCommand(std::make_shared<InputGiftBallCommand>(ball, true));
    if (board) board->OnClickGiftBall();
    return true;
  }
  if (ball.Is2048()) {
    click();
    commands_.AddImmdiatelyCommand(std::make_shared<Input2048BallCommand>(*this, ball, false));
    return true;
  }
  return false;
}

// A prop is used just when its tip is showing and its count is above zero; absorb is tested before
// hammer. Before PreLoad() has set uiGame_, no tap counts as a prop tap.
bool GameController::CheckPropOnClickBall(Ball& ball) {
  GameBoard* board = Board();
  if (!board || !uiGame_) return false;
  auto& progress = entities_.GameEntityExcute();
  if (uiGame_->PropTipIsShowingByType(EPropType::EBallAbsorb) && progress.PropAbsrobCount() > 0) {
    auto balls = board->GetBallsByGrade(ball.Grade);
    // With the tapped ball alone nothing is absorbed and no prop is spent; the tap is still used.
    if (balls.size() > 1) {
      int pp = 0, am = 0;
      CheckOnDesSpecialBall(balls, pp, am);
      commands_.AddImmdiatelyCommand(std::make_shared<InputPropAbsorbBallCommand>(*this, pp, am, ball, balls, false));
      progress.ChangePropAbsorbCount(-1, true);
    }
    return true;
  }
  if (uiGame_->PropTipIsShowingByType(EPropType::EHammer) && progress.PropHammerCount() > 0) {
    // The hammer has no minimum group size, so a ball that is the single one of its grade can be
    // hit and still costs one prop.
    auto balls = board->GetBallsByGrade(ball.Grade);
    int pp = 0, am = 0;
    CheckOnDesSpecialBall(balls, pp, am);
    commands_.AddImmdiatelyCommand(std::make_shared<InputPropHammerBallCommand>(*this, pp, am, balls, false));
    progress.ChangePropHammerCount(-1, true);
    return true;
  }
  return false;
}

// For three balls of which one is PayPal and none Amazon, desPP becomes 1, desAm 0 and the board
// is told true. Without a PayPal ball the board is told false, so each call replaces the previous
// answer.
void GameController::CheckOnDesSpecialBall(const std::vector<Ball*>& balls, int& desPP, int& desAm) {
  desPP = 0;
  desAm = 0;
  for (Ball* b : balls) {
    if (b->IsPP()) ++desPP;
    if (b->IsAma()) ++desAm;
  }
  if (GameBoard* board = Board()) board->OnWillDesPPBall(desPP > 0);
}

}  // namespace game
