#pragma once
#include <deque>
#include <vector>

#include "engine/core/cancellation.hpp"
#include "game/board/command/a_command.hpp"

namespace game {

// The command runner: queued commands run one after another, immediate ones start at once; it
// answers whether a pending command forbids taps.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void SwitchCommondCheckStaus() = 0;
  virtual void AddCommand(CommandPtr command) = 0;
  // Forgets every pending command and cancels the clear token.
  virtual void ClearCommand() = 0;
  virtual void OnUpdate() = 0;
  virtual bool IsForbidInputCommand() const = 0;
  virtual void AddImmdiatelyCommand(CommandPtr command) = 0;
  // Commands waiting in the queue; the immediate list and the current one do not count.
  virtual int CommandCount() const = 0;
  // Cancelled by the next ClearCommand. ClearCommand comes with every status change that ends,
  // resets or interrupts a game; a command whose work outlives its Execute (tweens, awaits) ties
  // that work to this token, so that nothing it would still report (score, destroyed balls,
  // offers) reaches a game it does not belong to.
  virtual eng::CancellationToken ClearToken() const = 0;
};

class CommandController final : public ICommand {
 public:
  void SwitchCommondCheckStaus() override {}
  void AddCommand(CommandPtr command) override;
  void ClearCommand() override;
  void OnUpdate() override;
  bool IsForbidInputCommand() const override;
  void AddImmdiatelyCommand(CommandPtr command) override;
  int CommandCount() const override { return static_cast<int>(_commandQueue.size()); }
  eng::CancellationToken ClearToken() const override { return clearSource_.token(); }

  // For tests and diagnostics: the immediate commands not yet seen complete.
  std::size_t ImmediateCount() const { return _commandImmdiList.size(); }

 private:
  std::deque<CommandPtr> _commandQueue;
  CommandPtr _current;
  std::vector<CommandPtr> _commandImmdiList;
  eng::CancellationSource clearSource_;
};

}  // namespace game
