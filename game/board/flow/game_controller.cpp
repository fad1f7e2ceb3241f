#include "game/board/flow/game_controller.hpp"

#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

GameController::GameController() {
  handler_ = KorvexEx::Register<EventGameStausChange>([this](const EventGameStausChange& e) {
    if (e.GameStatus == EGameStatus::ToNormalStart) status_ = EGameStatus::Fighting;
  });
}

GameController::~GameController() { KorvexEx::Remove(handler_); }

}  // namespace game
