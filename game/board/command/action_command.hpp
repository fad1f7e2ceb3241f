#pragma once
#include <any>
#include <functional>

#include "game/board/command/a_command.hpp"

namespace game {

// A command around a callback; the callback calls ToFinish on the command it is given.
class ActionCommand final : public ACommand {
 public:
  using Action = std::function<void(ActionCommand&, const std::any&)>;
  using Action2 = std::function<void(ActionCommand&)>;

  ActionCommand() = default;
  ActionCommand(Action2 action, bool isForbidInput) : _exAction2(std::move(action)) { ForbidInput = isForbidInput; }

  void Execute() override;

 private:
  Action _exAction;
  Action2 _exAction2;
  std::any _data;
};

}  // namespace game
