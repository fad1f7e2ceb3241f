/*
 * Keeps timed, frame-counted, conditional and repeating registrations in one list and fires those
 * that are due when a pass runs. A wait shares a TaskState between its entry and the Task it
 * returns: tasks() completes that state, which resumes the routine inside the call, while
 * cancellation and shutdown fail it with OperationCanceled. Resumed routines and callbacks may
 * therefore add or cancel entries in mid-pass, so they are run from locals, and a cancel during a
 * pass only marks its entry. Tokens and subscriptions refer to the shared list weakly, by entry
 * id.
 */
#include "engine/async/scheduler.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace eng {

struct Scheduler::Core {
  enum class Kind { Time, Frames, Until, Repeat };
  // One registration. A wait has `state` and no `callback`; a timer or interval has `callback` and
  // no `state`, so cancelling it drops it silently.
  struct Entry {
    std::uint64_t id = 0;
    Kind kind = Kind::Time;
    TimeBase base = TimeBase::Game;
    // An absolute time on the clock of `base`, not a remaining delay.
    double due = 0;
    double period = 0;
    // Frames and Until entries are considered only in a frame numbered above this.
    std::int64_t frame = 0;
    std::function<bool()> condition;
    std::function<void()> callback;
    std::shared_ptr<detail::TaskState<void>> state;
    CancellationToken token;
    std::uint64_t tokenRegistration = 0;
    bool dead = false;
  };

  Engine* engine = nullptr;
  std::uint64_t nextId = 1;
  std::vector<Entry> entries;
  // True while tasks() walks the list by index; erasing then would shift entries under it.
  bool processing = false;

  Entry* find(std::uint64_t id) {
    for (auto& e : entries)
      if (e.id == id && !e.dead) return &e;
    return nullptr;
  }

  // An id that has fired or was cancelled before is not found, so a late cancel does nothing.
  void cancel(std::uint64_t id) {
    Entry* e = find(id);
    if (!e) return;
    e->dead = true;
    e->token.unregister(e->tokenRegistration);
    // The state leaves the entry first: fail resumes the waiting routine right here, and a wait it
    // registers can reallocate the vector and leave `e` dangling.
    auto st = std::move(e->state);
    if (st) st->fail(std::make_exception_ptr(OperationCanceled()));
    compactIfIdle();
  }

  void compactIfIdle() {
    if (processing) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.dead; }),
                  entries.end());
  }

  std::uint64_t add(Entry e, const std::shared_ptr<Core>& self) {
    e.id = nextId++;
    std::uint64_t id = e.id;
    CancellationToken token = e.token;
    entries.push_back(std::move(e));
    if (token.canBeCancelled()) {
      std::weak_ptr<Core> weak = self;
      auto reg = token.onCancel([weak, id] {
        if (auto c = weak.lock()) c->cancel(id);
      });
      // The entry now lives in the vector, so it is found again by id; one that is already
      // cancelled gets no registration.
      if (Entry* added = find(id)) added->tokenRegistration = reg;
    }
    return id;
  }
};

Scheduler::Scheduler(Engine& engine) : engine_(engine), core_(std::make_shared<Core>()) {
  core_->engine = &engine;
}

Scheduler::~Scheduler() { shutdown(); }

Scheduler& Scheduler::of(Engine& engine) {
  if (auto* s = engine.system<Scheduler>()) return *s;
  return engine.addSystem(std::make_unique<Scheduler>(engine));
}

Scheduler& Scheduler::get() { return of(Engine::get()); }

namespace {
// Already failed, so awaiting it throws at once without suspending, and no entry is made.
Task<void> canceledTask() { return Task<void>::fromException(std::make_exception_ptr(OperationCanceled())); }
}  // namespace

Task<void> Scheduler::delay(double seconds, TimeBase base, CancellationToken token) {
  if (token.isCancelled()) return canceledTask();
  Core::Entry e;
  e.kind = Core::Kind::Time;
  e.base = base;
  e.due = engine_.now(base) + seconds;
  e.frame = engine_.time().frameCount;
  e.state = std::make_shared<detail::TaskState<void>>();
  e.token = token;
  // Task and entry share one state; the task is built first because add takes `e` by move.
  Task<void> t(e.state);
  core_->add(std::move(e), core_);
  return t;
}

Task<void> Scheduler::frames(int n, CancellationToken token) {
  if (token.isCancelled()) return canceledTask();
  Core::Entry e;
  e.kind = Core::Kind::Frames;
  // tasks() fires when the frame count exceeds this. Called in frame 10 with n = 3 it is 12, so
  // the wait ends in frame 13; n = 0 counts as 1 and ends in frame 11.
  e.frame = engine_.time().frameCount + std::max(1, n) - 1;
  e.state = std::make_shared<detail::TaskState<void>>();
  e.token = token;
  Task<void> t(e.state);
  core_->add(std::move(e), core_);
  return t;
}

Task<void> Scheduler::waitUntil(std::function<bool()> condition, CancellationToken token) {
  if (token.isCancelled()) return canceledTask();
  Core::Entry e;
  e.kind = Core::Kind::Until;
  e.condition = std::move(condition);
  e.frame = engine_.time().frameCount - 1;  // may be satisfied in this frame's task phase
  e.state = std::make_shared<detail::TaskState<void>>();
  e.token = token;
  Task<void> t(e.state);
  core_->add(std::move(e), core_);
  return t;
}

Subscription Scheduler::interval(double period, TimeBase base, std::function<void()> fn,
                                 CancellationToken token) {
  if (token.isCancelled()) return {};
  Core::Entry e;
  e.kind = Core::Kind::Repeat;
  e.base = base;
  // A zero or negative period becomes a microsecond; as a pass fires an entry at most once, that
  // means one call per pass.
  e.period = std::max(period, 1e-6);
  e.due = engine_.now(base) + e.period;
  e.frame = engine_.time().frameCount;
  e.callback = std::move(fn);
  e.token = token;
  auto id = core_->add(std::move(e), core_);
  std::weak_ptr<Core> weak = core_;
  // Disposing after the scheduler is gone finds no core and does nothing.
  return Subscription([weak, id] {
    if (auto c = weak.lock()) c->cancel(id);
  });
}

Subscription Scheduler::timer(double due, TimeBase base, std::function<void()> fn, CancellationToken token) {
  if (token.isCancelled()) return {};
  Core::Entry e;
  // The same kind as delay, with a callback in place of a state, so one branch of tasks() serves
  // both.
  e.kind = Core::Kind::Time;
  e.base = base;
  e.due = engine_.now(base) + due;
  e.frame = engine_.time().frameCount;
  e.callback = std::move(fn);
  e.token = token;
  auto id = core_->add(std::move(e), core_);
  std::weak_ptr<Core> weak = core_;
  return Subscription([weak, id] {
    if (auto c = weak.lock()) c->cancel(id);
  });
}

// Dead entries can linger until a pass ends, so the list's size would count too many.
std::size_t Scheduler::pendingCount() const {
  return static_cast<std::size_t>(std::count_if(core_->entries.begin(), core_->entries.end(),
                                                [](const Core::Entry& e) { return !e.dead; }));
}

void Scheduler::tasks() {
  auto core = core_;  // a callback may end the engine's interest in us; keep the core alive
  const std::int64_t frame = engine_.time().frameCount;
  // Taken once: entries added by callbacks land at index n or later and wait for the next pass.
  const std::size_t n = core->entries.size();
  core->processing = true;
  for (std::size_t i = 0; i < n; ++i) {
    // Entries may be appended meanwhile (reallocating the vector): reach ours by index each time.
    auto& e = core->entries[i];
    if (e.dead) continue;
    bool fire = false;
    switch (e.kind) {
      case Core::Kind::Time:
      // The tolerance absorbs rounding in a summed clock: ten steps of 0.1 add up to
      // 0.9999999999999999, which still meets a due time of 1.0.
      case Core::Kind::Repeat: fire = engine_.now(e.base) >= e.due - 1e-9; break;
      case Core::Kind::Frames: fire = frame > e.frame; break;
      case Core::Kind::Until:
        if (frame > e.frame) {
          try {
            fire = e.condition();
          } catch (...) {
            // A throwing condition ends the wait, and its exception is passed on to the waiting
            // routine.
            auto& entry = core->entries[i];
            entry.dead = true;
            entry.token.unregister(entry.tokenRegistration);
            if (auto st = std::move(entry.state)) st->fail(std::current_exception());
            continue;
          }
        }
        break;
    }
    if (!fire) continue;
    auto& entry = core->entries[i];
    // The due time moves on before the call. With period 1 and due 5, a pass at 5.2 sets 6, not
    // 6.2, so small delays do not add up.
    if (entry.kind == Core::Kind::Repeat) {
      // A late frame does not fire a burst of catch-up calls: the next call is a period on.
      entry.due = std::max(entry.due + entry.period, engine_.now(entry.base));
      // Called through a copy, because a callback that registers something can reallocate the
      // vector and destroy the stored function while it runs.
      auto cb = entry.callback;
      try {
        cb();
      } catch (const std::exception& x) {
        Log::error("interval callback failed: {}", x.what());
      }
      continue;
    }
    // Marked dead and emptied before anything runs: a cancel from the resumed routine then finds
    // nothing, and `entry` is not touched once the vector may have grown.
    entry.dead = true;
    entry.token.unregister(entry.tokenRegistration);
    auto st = std::move(entry.state);
    auto cb = std::move(entry.callback);
    if (st) st->succeed({});
    if (cb) {
      try {
        cb();
      } catch (const std::exception& x) {
        Log::error("timer callback failed: {}", x.what());
      }
    }
  }
  core->processing = false;
  core->compactIfIdle();
}

// The destructor calls this too; a second call finds an empty list. The pass limit ends the loop
// for a routine that answers each cancellation with a new wait. Timers and intervals have no state
// and go without a call.
void Scheduler::shutdown() {
  auto core = core_;
  // Failing a wait resumes its routine, which may register new waits: repeat until quiet.
  for (int pass = 0; pass < 16 && !core->entries.empty(); ++pass) {
    // With the list moved out, references in this walk stay valid while resumed routines add waits
    // to the core's own list.
    auto entries = std::move(core->entries);
    core->entries.clear();
    for (auto& e : entries) {
      if (e.dead) continue;
      e.dead = true;
      e.token.unregister(e.tokenRegistration);
      if (auto st = std::move(e.state)) st->fail(std::make_exception_ptr(OperationCanceled()));
    }
  }
  core->entries.clear();
}

// ---------------------------------------------------------------- shortcuts

Task<void> delay(double seconds, TimeBase base, CancellationToken token) {
  return Scheduler::get().delay(seconds, base, std::move(token));
}
Task<void> delayMs(int milliseconds, TimeBase base, CancellationToken token) {
  // Dividing by a double keeps the fraction: 250 gives 0.25, where integer division would give 0.
  return Scheduler::get().delay(milliseconds / 1000.0, base, std::move(token));
}
Task<void> nextFrame(CancellationToken token) { return Scheduler::get().frames(1, std::move(token)); }
Task<void> delayFrames(int n, CancellationToken token) { return Scheduler::get().frames(n, std::move(token)); }
Task<void> waitUntil(std::function<bool()> condition, CancellationToken token) {
  return Scheduler::get().waitUntil(std::move(condition), std::move(token));
}
Subscription interval(double period, TimeBase base, std::function<void()> fn, CancellationToken token) {
  return Scheduler::get().interval(period, base, std::move(fn), std::move(token));
}
Subscription timer(double due, TimeBase base, std::function<void()> fn, CancellationToken token) {
  return Scheduler::get().timer(due, base, std::move(fn), std::move(token));
}

// Every task gets a continuation that tries to settle one shared source. Tasks already finished
// run theirs at once, so among those the lowest index wins. The losers are not cancelled; they run
// on.
Task<std::size_t> whenAny(std::vector<Task<void>> tasks) {
  auto tcs = std::make_shared<TaskCompletionSource<std::size_t>>();
  auto winner = std::make_shared<std::exception_ptr>();
  Task<std::size_t> result = tcs->task();
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    auto st = tasks[i].state();
    st->observed = true;  // the losers' failures are the race's business, not the log's
    tasks[i].onDone([tcs, st, i] {
      if (tcs->isDone()) return;
      if (st->error)
        tcs->setException(st->error);
      else
        tcs->setResult(i);
    });
  }
  if (tasks.empty()) tcs->setException(std::make_exception_ptr(std::invalid_argument("whenAny of nothing")));
  return result;
}

// Tasks start eagerly, so awaiting them in turn takes no longer than the slowest. The failure
// rethrown is the first in list order, not in time: if task 1 fails after 5 s and task 2 after 1
// s, task 1's is thrown.
Task<void> whenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& t : tasks) {
    try {
      co_await t;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace eng
