#pragma once

namespace game {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Clear() = 0;
};

class CommandController final : public ICommand {
 public:
  void Clear() override {}
};

}  // namespace game
