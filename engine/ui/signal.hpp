#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng::ui {

// A list of handlers that a widget calls (a button's click, a slider's value). Handlers run in
// the order they were added, over a snapshot: one added or removed while the signal runs takes
// effect from the next call.
template <class... A>
class Signal {
 public:
  using Handler = std::function<void(A...)>;
  using Id = std::uint64_t;

  Id add(Handler h) {
    Id id = next_++;
    handlers_.emplace_back(id, std::move(h));
    return id;
  }
  void remove(Id id) {
    std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
  }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }

  void invoke(A... args) const {
    auto snapshot = handlers_;
    for (auto& [id, h] : snapshot)
      if (h) h(args...);
  }

 private:
  std::vector<std::pair<Id, Handler>> handlers_;
  Id next_ = 1;
};

}  // namespace eng::ui
