#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// Thrown into a waiting routine when its wait is cancelled (its owner was destroyed, or a token
// fired). Routines normally let it pass through; a detached routine ends quietly on it.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("operation canceled") {}
};

// Thrown into a routine that waits on a completion source destroyed without a result.
class BrokenPromise : public std::runtime_error {
 public:
  BrokenPromise() : std::runtime_error("completion source destroyed without a result") {}
};

namespace detail {

void reportUnobservedFailure(const std::exception_ptr& e);
void reportDetachedFailure(const std::exception_ptr& e, const char* what);

template <class T>
struct TaskState {
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::optional<Value> value;
  std::exception_ptr error;
  bool done = false;
  bool observed = false;
  std::vector<std::function<void()>> continuations;

  ~TaskState() {
    if (done && error && !observed) reportUnobservedFailure(error);
  }
  void complete() {
    done = true;
    auto conts = std::move(continuations);
    continuations.clear();
    for (auto& c : conts) c();
  }
  void succeed(Value v) {
    if (done) return;
    value.emplace(std::move(v));
    complete();
  }
  void fail(std::exception_ptr e) {
    if (done) return;
    error = std::move(e);
    complete();
  }
};

}  // namespace detail

template <class T = void>
class Task;

template <class T>
class TaskCompletionSource;

// An asynchronous result. A routine returning Task<T> starts at once (eagerly) and runs until
// its first wait; the frame loop resumes it. Awaiting a Task gives its value or rethrows its
// failure. Copies share one result.
template <class T>
class Task {
 public:
  using State = detail::TaskState<T>;
  using Value = typename State::Value;

  struct promise_type;

  Task() = default;
  explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

  bool valid() const { return state_ != nullptr; }
  bool isDone() const { return state_ && state_->done; }
  bool isFaulted() const { return isDone() && state_->error != nullptr; }
  bool isSucceeded() const { return isDone() && !state_->error; }
  bool isCanceled() const {
    if (!isFaulted()) return false;
    try {
      std::rethrow_exception(state_->error);
    } catch (const OperationCanceled&) {
      return true;
    } catch (...) {
      return false;
    }
  }
  std::exception_ptr error() const {
    if (state_) state_->observed = true;
    return state_ ? state_->error : nullptr;
  }
  // The value of a finished task; rethrows its failure.
  decltype(auto) result() const {
    state_->observed = true;
    if (!state_->done) throw std::logic_error("task not finished");
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) return (*state_->value);
  }

  // Calls `fn` when the task finishes (at once if it has).
  void onDone(std::function<void()> fn) const {
    if (state_->done)
      fn();
    else
      state_->continuations.push_back(std::move(fn));
  }
  // Lets the task run on alone: a failure other than a cancellation goes to the log.
  void forget(const char* what = "task") const {
    auto st = state_;
    if (!st) return;
    st->observed = true;
    onDone([st, what] {
      if (st->error) detail::reportDetachedFailure(st->error, what);
    });
  }

  static Task fromResult(Value v) requires(!std::is_void_v<T>) {
    auto s = std::make_shared<State>();
    s->succeed(std::move(v));
    return Task(s);
  }
  static Task completed() requires(std::is_void_v<T>) {
    auto s = std::make_shared<State>();
    s->succeed({});
    return Task(s);
  }
  static Task fromException(std::exception_ptr e) {
    auto s = std::make_shared<State>();
    s->observed = false;
    s->fail(std::move(e));
    return Task(s);
  }

  // ---- awaiting
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> h) {
      state->continuations.push_back([h] { h.resume(); });
    }
    decltype(auto) await_resume() {
      state->observed = true;
      if (state->error) std::rethrow_exception(state->error);
      if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

  const std::shared_ptr<State>& state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

namespace detail {

template <class T>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  std::suspend_never initial_suspend() noexcept { return {}; }
  // The frame frees itself before the result is published, so continuations that run inside
  // `complete` never see a half-finished routine.
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = std::move(h.promise().state);
      h.destroy();
      st->complete();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() { state->error = std::current_exception(); }
};

}  // namespace detail

template <class T>
struct Task<T>::promise_type : detail::PromiseBase<T> {
  Task get_return_object() { return Task(this->state); }
  template <class U>
  void return_value(U&& v) { this->state->value.emplace(std::forward<U>(v)); }
};

template <>
struct Task<void>::promise_type : detail::PromiseBase<void> {
  Task get_return_object() { return Task(this->state); }
  void return_void() { this->state->value.emplace(); }
};

// A result set by hand: the bridge from callbacks to awaiting routines. A source destroyed
// without a result fails its task with BrokenPromise, so no routine waits forever.
template <class T = void>
class TaskCompletionSource {
 public:
  using State = detail::TaskState<T>;
  TaskCompletionSource() : state_(std::make_shared<State>()) {}
  TaskCompletionSource(const TaskCompletionSource&) = delete;
  TaskCompletionSource& operator=(const TaskCompletionSource&) = delete;
  TaskCompletionSource(TaskCompletionSource&& o) noexcept : state_(std::move(o.state_)) {}
  TaskCompletionSource& operator=(TaskCompletionSource&& o) noexcept {
    if (this != &o) {
      breakIfPending();
      state_ = std::move(o.state_);
    }
    return *this;
  }
  ~TaskCompletionSource() { breakIfPending(); }

  Task<T> task() const { return Task<T>(state_); }
  bool isDone() const { return state_ && state_->done; }

  void setResult() requires(std::is_void_v<T>) { if (state_) state_->succeed({}); }
  template <class U>
  void setResult(U&& v) requires(!std::is_void_v<T>) { if (state_) state_->succeed(std::forward<U>(v)); }
  void setException(std::exception_ptr e) { if (state_) state_->fail(std::move(e)); }
  void setCanceled() { setException(std::make_exception_ptr(OperationCanceled())); }

 private:
  void breakIfPending() {
    if (state_ && !state_->done) {
      state_->observed = true;  // nobody may be listening; a broken promise is not an error to log
      state_->fail(std::make_exception_ptr(BrokenPromise()));
    }
  }
  std::shared_ptr<State> state_;
};

}  // namespace eng
