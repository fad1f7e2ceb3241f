#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct CancelState {
  bool cancelled = false;
  std::uint64_t nextId = 1;
  std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
};
}  // namespace detail

// A view on a cancellation source. A default token never cancels.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool isCancelled() const { return state_ && state_->cancelled; }
  bool canBeCancelled() const { return state_ != nullptr; }

  // Runs `fn` when the source cancels (at once when it already has). Returns an id for `unregister`.
  std::uint64_t onCancel(std::function<void()> fn) const;
  void unregister(std::uint64_t id) const;

  // A token that cancels when either of the two does.
  static CancellationToken any(const CancellationToken& a, const CancellationToken& b);

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;
  CancellationSource(CancellationSource&&) = default;
  CancellationSource& operator=(CancellationSource&&) = default;

  CancellationToken token() const { return CancellationToken(state_); }
  bool isCancelled() const { return state_->cancelled; }
  // Runs every registered callback once, newest registration last; later registrations run at once.
  void cancel();

 private:
  std::shared_ptr<detail::CancelState> state_;
};

}  // namespace eng
