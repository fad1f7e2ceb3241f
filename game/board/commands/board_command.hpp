#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/command/a_command.hpp"

namespace game {

// A ball as a command saw it: the handle and the ball's trip out of the pool. A ball that went
// back to the pool (and maybe out again) since is no longer this command's ball.
struct TrackedBall {
  eng::Handle<Ball> ball;
  std::uint32_t trip = 0;

  TrackedBall() = default;
  explicit TrackedBall(Ball& b) : ball(&b), trip(b.Rentals()) {}
  Ball* get() const {
    Ball* b = ball.get();
    return b && b->Rentals() == trip ? b : nullptr;
  }
};

// The base of the ball commands: work that outlives Execute is tied to the runner's clear token.
// When a status change clears the runner first, OnCleared ends that work at once (its balls
// leave the board without animation) and nothing more is reported.
class BoardCommand : public ACommand, public std::enable_shared_from_this<BoardCommand> {
 public:
  ~BoardCommand() override;

 protected:
  void watchClear();
  // The work ended normally: the token no longer concerns this command.
  void unwatchClear();
  bool cleared() const { return cleared_; }
  virtual void OnCleared() = 0;

 private:
  eng::CancellationToken token_;
  std::uint64_t registration_ = 0;
  bool cleared_ = false;
};

}  // namespace game
