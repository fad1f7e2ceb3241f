#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace eng {

class Engine;

// Resumes waiting routines and runs interval timers in the frame's task phase. A wait that is
// registered during a pass is first looked at in the next pass, so a routine that keeps waiting
// for zero seconds still yields a frame each time.
class Scheduler final : public EngineSystem {
 public:
  explicit Scheduler(Engine& engine);
  ~Scheduler() override;

  // The scheduler of the current engine, installed on first use.
  static Scheduler& get();
  static Scheduler& of(Engine& engine);

  Task<void> delay(double seconds, TimeBase base, CancellationToken token);
  // Resumes in the task phase of the n-th next frame (n >= 1).
  Task<void> frames(int n, CancellationToken token);
  // Resumes in the first task phase in which `condition` holds (tested once per frame).
  Task<void> waitUntil(std::function<bool()> condition, CancellationToken token);

  // Calls `fn` every `period` seconds of `base` time (first call one period from now) until the
  // subscription is disposed or the token cancels.
  [[nodiscard]] Subscription interval(double period, TimeBase base, std::function<void()> fn,
                                      CancellationToken token = {});
  // Calls `fn` once after `due` seconds.
  [[nodiscard]] Subscription timer(double due, TimeBase base, std::function<void()> fn,
                                   CancellationToken token = {});

  std::size_t pendingCount() const;

  void tasks() override;
  void shutdown() override;

 private:
  struct Core;
  Engine& engine_;
  std::shared_ptr<Core> core_;
};

// Shortcuts on the current engine's scheduler.
Task<void> delay(double seconds, TimeBase base = TimeBase::Game, CancellationToken token = {});
Task<void> delayMs(int milliseconds, TimeBase base = TimeBase::Game, CancellationToken token = {});
Task<void> nextFrame(CancellationToken token = {});
Task<void> delayFrames(int n, CancellationToken token = {});
Task<void> waitUntil(std::function<bool()> condition, CancellationToken token = {});
[[nodiscard]] Subscription interval(double period, TimeBase base, std::function<void()> fn,
                                    CancellationToken token = {});
[[nodiscard]] Subscription timer(double due, TimeBase base, std::function<void()> fn,
                                 CancellationToken token = {});

// Completes with the index of the first task to finish (rethrowing its failure).
Task<std::size_t> whenAny(std::vector<Task<void>> tasks);
// Completes when every task has finished; rethrows the first failure.
Task<void> whenAll(std::vector<Task<void>> tasks);

template <class T>
Task<void> ignoreResult(Task<T> t) {
  co_await t;
}

}  // namespace eng
