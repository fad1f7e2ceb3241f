#pragma once
#include <memory>

namespace game {

enum class CommandState { Ready = 0, Running = 1, Complete = 2 };

// A board action with an explicit life: Ready when made, Running from the start of Execute,
// Complete when its own work (often tweens that end frames later) calls ToFinish.
class ACommand {
 public:
  virtual ~ACommand() = default;

  CommandState State = CommandState::Ready;
  // While a command with this flag is pending, taps on the board are ignored.
  bool ForbidInput = false;

  bool IsComplete() const { return State == CommandState::Complete; }
  void ToRunning() { State = CommandState::Running; }
  void ToFinish() { State = CommandState::Complete; }

  virtual void Execute() = 0;
};

using CommandPtr = std::shared_ptr<ACommand>;

}  // namespace game
