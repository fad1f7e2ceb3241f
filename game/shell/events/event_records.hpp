#pragma once
#include <any>

#include "game/shell/events/game_status.hpp"

namespace game {

// A status request to the game controller.
struct EventGameStausChange {
  static constexpr const char* kName = "EventGameStausChange";
  EGameStatus GameStatus = EGameStatus::Ready;
  std::any AdditionInfo;
};

// The application gained or lost focus.
struct EAppFocus {
  static constexpr const char* kName = "EAppFocus";
  bool Focus = false;
};

}  // namespace game
