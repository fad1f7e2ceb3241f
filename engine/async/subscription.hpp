#pragma once
#include <functional>
#include <utility>

namespace eng {

// A disposable registration (timer, event handler). Disposing twice is harmless; the destructor
// disposes, so a member subscription ends with its owner. `detach` lets it run on unowned.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
  Subscription(Subscription&& o) noexcept : dispose_(std::exchange(o.dispose_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      dispose();
      dispose_ = std::exchange(o.dispose_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { dispose(); }

  void dispose() {
    if (auto d = std::exchange(dispose_, nullptr)) d();
  }
  void detach() { dispose_ = nullptr; }
  bool active() const { return dispose_ != nullptr; }

 private:
  std::function<void()> dispose_;
};

}  // namespace eng
