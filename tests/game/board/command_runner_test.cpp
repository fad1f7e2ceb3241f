/*
 * Steps the command runner by hand and checks when commands start, leave and block input.
 * Immediate commands execute as they are added, while queued ones wait for OnUpdate and run one at
 * a time. Completion only marks a command; the runner acts on it in its next step, so the tests
 * finish a command and then call OnUpdate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/board/command/action_command.hpp"
#include "game/board/command/command.hpp"

namespace {

using game::ActionCommand;
using game::CommandController;
using game::CommandState;

// A command that finishes only when told to, like one waiting for its tweens.
class HeldCommand final : public game::ACommand {
 public:
  explicit HeldCommand(bool forbid = false) { ForbidInput = forbid; }
  void Execute() override {
    // Stays in Running after this, so the test decides with ToFinish when the command is over.
    ToRunning();
    ++executions;
  }
  int executions = 0;
};

TEST(CommandRunner, ImmediateCommandRunsAtOnceAndLeavesOnTheStepAfterItCompletes) {
  CommandController runner;
  auto c = std::make_shared<HeldCommand>();
  runner.AddImmdiatelyCommand(c);
  EXPECT_EQ(c->executions, 1);
  EXPECT_EQ(c->State, CommandState::Running);
  EXPECT_EQ(runner.ImmediateCount(), 1u);
  EXPECT_EQ(runner.CommandCount(), 0) << "immediate commands are not counted";
  runner.OnUpdate();
  EXPECT_EQ(runner.ImmediateCount(), 1u);
  c->ToFinish();
  runner.OnUpdate();
  EXPECT_EQ(runner.ImmediateCount(), 0u);
  EXPECT_EQ(c->executions, 1);
}

TEST(CommandRunner, QueuedCommandsRunOneAfterAnother) {
  CommandController runner;
  auto first = std::make_shared<HeldCommand>();
  auto second = std::make_shared<HeldCommand>();
  runner.AddCommand(first);
  runner.AddCommand(second);
  EXPECT_EQ(runner.CommandCount(), 2);
  EXPECT_EQ(first->executions, 0) << "queued commands wait for a step";
  runner.OnUpdate();
  EXPECT_EQ(first->executions, 1);
  EXPECT_EQ(second->executions, 0);
  runner.OnUpdate();
  EXPECT_EQ(second->executions, 0) << "the second waits while the first runs";
  first->ToFinish();
  runner.OnUpdate();
  // One step both drops the finished command and starts the next, without an idle step between.
  // The count is already 0 because a started command has left the queue.
  EXPECT_EQ(second->executions, 1) << "it starts in the step after the first completed";
  EXPECT_EQ(first->executions, 1);
  EXPECT_EQ(runner.CommandCount(), 0);
}

// Input stays blocked between completion and the next step, so a tap cannot slip in before the
// runner has caught up.
TEST(CommandRunner, ForbidInputHoldsUntilTheStepAfterCompletion) {
  CommandController runner;
  auto blocker = std::make_shared<HeldCommand>(true);
  runner.AddImmdiatelyCommand(std::make_shared<HeldCommand>(false));
  EXPECT_FALSE(runner.IsForbidInputCommand());
  runner.AddImmdiatelyCommand(blocker);
  EXPECT_TRUE(runner.IsForbidInputCommand());
  blocker->ToFinish();
  EXPECT_TRUE(runner.IsForbidInputCommand()) << "a completed command blocks until a step removes it";
  runner.OnUpdate();
  EXPECT_FALSE(runner.IsForbidInputCommand());
}

// This differs from immediate commands, which block while they run. A command that must block
// input during its work has to be added as an immediate one.
TEST(CommandRunner, ForbidInputOfAQueuedCommandCountsOnlyWhileItWaits) {
  CommandController runner;
  auto queued = std::make_shared<HeldCommand>(true);
  runner.AddCommand(queued);
  EXPECT_TRUE(runner.IsForbidInputCommand());
  runner.OnUpdate();
  EXPECT_EQ(queued->executions, 1);
  EXPECT_FALSE(runner.IsForbidInputCommand()) << "the command taken out of the queue is not consulted";
}

TEST(CommandRunner, ActionCommandWithoutCallbackCompletesInsideExecute) {
  ActionCommand empty;
  empty.Execute();
  EXPECT_TRUE(empty.IsComplete());

  int calls = 0;
  // The callback sees Running because the state changes before it is called.
  auto held = std::make_shared<ActionCommand>([&](ActionCommand& c) { ++calls; EXPECT_EQ(c.State, CommandState::Running); }, true);
  EXPECT_TRUE(held->ForbidInput);
  held->Execute();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(held->IsComplete()) << "the callback finishes the command itself";
}

TEST(CommandRunner, ClearForgetsEverythingAndFiresTheClearTokenOnce) {
  CommandController runner;
  auto running = std::make_shared<HeldCommand>(true);
  auto waiting = std::make_shared<HeldCommand>();
  runner.AddImmdiatelyCommand(running);
  runner.AddCommand(waiting);
  // Taken before the clear, because clearing cancels this token and puts a new one in its place.
  auto token = runner.ClearToken();
  int fired = 0;
  token.onCancel([&] { ++fired; });
  runner.ClearCommand();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(runner.CommandCount(), 0);
  EXPECT_EQ(runner.ImmediateCount(), 0u);
  EXPECT_FALSE(runner.IsForbidInputCommand());
  EXPECT_EQ(running->State, CommandState::Running) << "the runner does not stop what it forgets";
  EXPECT_FALSE(runner.ClearToken().isCancelled()) << "the next game gets a fresh token";
  // A step after the clear must not start the command that was waiting.
  runner.OnUpdate();
  EXPECT_EQ(waiting->executions, 0);
}

}  // namespace
