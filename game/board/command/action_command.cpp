/*
 * Runs the stored callback, which must finish the command itself; without one it completes at
 * once.
 */
#include "game/board/command/action_command.hpp"

namespace game {

void ActionCommand::Execute() {
  State = CommandState::Running;
  if (_exAction)
    _exAction(*this, _data);
  else if (_exAction2)
    _exAction2(*this);
  else
    State = CommandState::Complete;
}

}  // namespace game
