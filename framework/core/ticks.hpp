/*
 * Declares an engine system that holds functions under ids; the id from add is what remove needs,
 * while subscribe wraps the pair in a subscription.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/system.hpp"

namespace eng {
class Engine;
}

namespace fw {

// The per-frame tick registry: functions called once a frame, after the components' update.
class Ticks final : public eng::EngineSystem {
 public:
  using Tick = std::function<void()>;
  static Ticks& of(eng::Engine& engine);
  static Ticks& get();

  std::uint64_t add(Tick tick);
  void remove(std::uint64_t id);
  [[nodiscard]] eng::Subscription subscribe(Tick tick);
  std::size_t count() const;

  void update() override;
  void shutdown() override { entries_.clear(); }

 private:
  struct Entry {
    std::uint64_t id;
    // Shared with the snapshot in update, so a tick that removes itself is not destroyed while
    // running.
    std::shared_ptr<Tick> fn;
    std::shared_ptr<bool> alive;
  };
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace fw
