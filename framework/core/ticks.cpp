/*
 * Keeps one registry per engine, made on first request, and calls its functions on each update.
 */
#include "framework/core/ticks.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace fw {

Ticks& Ticks::of(eng::Engine& engine) {
  if (auto* t = engine.system<Ticks>()) return *t;
  return engine.addSystem(std::make_unique<Ticks>());
}

Ticks& Ticks::get() { return of(eng::Engine::get()); }

std::uint64_t Ticks::add(Tick tick) {
  auto id = nextId_++;
  entries_.push_back({id, std::make_shared<Tick>(std::move(tick)), std::make_shared<bool>(true)});
  return id;
}

void Ticks::remove(std::uint64_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  // An id already removed is ignored, so removing twice does nothing.
  if (it == entries_.end()) return;
  *it->alive = false;
  entries_.erase(it);
}

eng::Subscription Ticks::subscribe(Tick tick) {
  auto id = add(std::move(tick));
  return eng::Subscription([this, id] { remove(id); });
}

std::size_t Ticks::count() const { return entries_.size(); }

void Ticks::update() {
  // The copy lets a tick add or remove others during the loop: an added one waits for the next
  // update, a removed one is skipped through its alive flag.
  auto snapshot = entries_;
  for (auto& e : snapshot)
    if (*e.alive) (*e.fn)();
}

}  // namespace fw
