#include "game/board/command/command.hpp"

#include <algorithm>

namespace game {

void CommandController::AddCommand(CommandPtr command) {
  if (command) _commandQueue.push_back(std::move(command));
}

void CommandController::ClearCommand() {
  _current = nullptr;
  _commandImmdiList.clear();
  _commandQueue.clear();
  // The new token is in place before the old one fires, so that work started from a cancel
  // callback belongs to the new state.
  eng::CancellationSource old = std::move(clearSource_);
  clearSource_ = eng::CancellationSource();
  old.cancel();
}

void CommandController::OnUpdate() {
  std::erase_if(_commandImmdiList, [](const CommandPtr& c) { return c->IsComplete(); });
  if (!_commandQueue.empty()) {
    if (!_current) {
      _current = _commandQueue.front();
      _commandQueue.pop_front();
    }
    if (_current->IsComplete()) {
      _current = nullptr;
      if (!_commandQueue.empty()) {
        _current = _commandQueue.front();
        _commandQueue.pop_front();
      }
    }
  }
  if (_current && _current->State == CommandState::Ready) {
    // Held across Execute: a command that clears the runner must not free itself mid-call.
    CommandPtr running = _current;
    running->Execute();
  }
}

bool CommandController::IsForbidInputCommand() const {
  auto forbids = [](const CommandPtr& c) { return c->ForbidInput; };
  return std::any_of(_commandQueue.begin(), _commandQueue.end(), forbids) ||
         std::any_of(_commandImmdiList.begin(), _commandImmdiList.end(), forbids);
}

void CommandController::AddImmdiatelyCommand(CommandPtr command) {
  if (!command) return;
  command->Execute();
  _commandImmdiList.push_back(std::move(command));
}

}  // namespace game
