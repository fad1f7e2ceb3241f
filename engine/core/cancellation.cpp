/*
 * Tokens and their source share one CancelState: registering appends a callback to it, and
 * cancelling sets its flag, empties the list and runs what was in it. A linked token has a state
 * of its own, fed by a callback in each parent, so a cancel passes down to it but never back up.
 */
#include "engine/core/cancellation.hpp"

#include <algorithm>

namespace eng {

std::uint64_t CancellationToken::onCancel(std::function<void()> fn) const {
  if (!state_) return 0;
  if (state_->cancelled) {
    fn();
    return 0;
  }
  auto id = state_->nextId++;
  state_->callbacks.emplace_back(id, std::move(fn));
  return id;
}

void CancellationToken::unregister(std::uint64_t id) const {
  if (!state_ || id == 0) return;
  auto& cbs = state_->callbacks;
  cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](auto& p) { return p.first == id; }), cbs.end());
}

CancellationToken CancellationToken::any(const CancellationToken& a, const CancellationToken& b) {
  if (!a.canBeCancelled()) return b;
  if (!b.canBeCancelled()) return a;
  // The linked state lives as long as a token refers to it; the parents hold it only weakly.
  auto linked = std::make_shared<detail::CancelState>();
  std::weak_ptr<detail::CancelState> weak = linked;
  auto fire = [weak] {
    auto s = weak.lock();
    if (!s || s->cancelled) return;
    s->cancelled = true;
    auto cbs = std::move(s->callbacks);
    s->callbacks.clear();
    for (auto& [id, fn] : cbs) fn();
  };
  a.onCancel(fire);
  b.onCancel(fire);
  return CancellationToken(linked);
}

void CancellationSource::cancel() {
  if (state_->cancelled) return;
  state_->cancelled = true;
  // With the flag set and the list moved out first, a callback that registers another runs it at
  // once and leaves this loop's vector alone.
  auto cbs = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& [id, fn] : cbs) fn();
}

}  // namespace eng
