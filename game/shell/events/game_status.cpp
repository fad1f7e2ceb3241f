/*
 * Turns a game status into its enumerator's name as text.
 */
#include "game/shell/events/game_status.hpp"

namespace game {

const char* ToString(EGameStatus s) {
  switch (s) {
    case EGameStatus::Ready: return "Ready";
    case EGameStatus::Fighting: return "Fighting";
    case EGameStatus::Pause: return "Pause";
    case EGameStatus::ToNormalStart: return "ToNormalStart";
    case EGameStatus::ToFinishWarning: return "ToFinishWarning";
    case EGameStatus::ToFail: return "ToFail";
    case EGameStatus::ToReceive: return "ToReceive";
    case EGameStatus::ToResume: return "ToResume";
    case EGameStatus::ToRestart: return "ToRestart";
    case EGameStatus::ToHome: return "ToHome";
  }
  // Reached only by a value outside the enumeration, such as a cast integer. Leaving out a default
  // case lets compilers warn when a new status has no name here.
  return "?";
}

}  // namespace game
