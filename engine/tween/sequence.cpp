/*
 * Builds the timeline of a sequence before it plays. A call that adds a tween first checks that
 * the sequence is still open to changes, then takes the tween over, then places it. Placing keeps
 * two running values: duration, the latest end so far, where appends go, and lastInsert, the start
 * of the newest item, where joins go. A refused call leaves the timeline as it was and still
 * returns the sequence, so a chain of calls continues.
 */
#include "engine/tween/sequence.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_node.hpp"
#include "engine/tween/tween_registry.hpp"

namespace eng {

using detail::TweenAccess;
using detail::TweenNode;

namespace {

// A sequence's timeline is fixed once it plays (or sits inside another sequence, whose timeline
// was laid out with its length).
std::shared_ptr<TweenNode> editable(const Sequence& s) {
  auto n = TweenAccess::lock(s);
  // A handle whose node is gone is ignored without a warning.
  if (!n) return nullptr;
  if (n->started()) {
    Log::warning("a sequence cannot change once it has started or been put into another");
    return nullptr;
  }
  return n;
}

// Every check comes before the first change, so a refused tween keeps its own settings.
std::shared_ptr<TweenNode> adopt(TweenNode& s, const TweenRef& t) {
  auto c = TweenAccess::lock(t);
  if (!c) {
    Log::warning("a tween that has ended cannot be put into a sequence");
    return nullptr;
  }
  if (c.get() == &s || c->reg != s.reg) {
    Log::warning("a sequence cannot hold itself or a tween of another engine");
    return nullptr;
  }
  if (c->started()) {
    Log::warning("a tween that has started or is in a sequence already cannot be put into a sequence");
    return nullptr;
  }
  if (c->loops < 0) {
    Log::warning("an endless tween inside a sequence plays once");
    c->loops = 1;
  }
  c->speedBased = false;
  c->paused = false;
  // The child stores only the address of its sequence, while the sequence's item owns the child.
  c->parent = &s;
  return c;
}

void place(TweenNode& s, std::shared_ptr<TweenNode> c, double at) {
  // The child's own delay becomes part of its place; it has no clock of its own any more.
  at = std::max(0.0, at) + c->delay;
  c->delay = 0;
  c->delayDone = true;
  s.lastInsert = at;
  s.duration = std::max(s.duration, at + c->fullDuration());
  s.items.push_back({std::move(c), {}, at});
}

}  // namespace

Sequence& Sequence::append(const TweenRef& t) {
  if (auto s = editable(*this))
    if (auto c = adopt(*s, t)) place(*s, std::move(c), s->duration);
  return *this;
}

Sequence& Sequence::join(const TweenRef& t) {
  if (auto s = editable(*this))
    if (auto c = adopt(*s, t)) place(*s, std::move(c), s->lastInsert);
  return *this;
}

Sequence& Sequence::insert(float seconds, const TweenRef& t) {
  if (auto s = editable(*this))
    if (auto c = adopt(*s, t)) place(*s, std::move(c), seconds);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  // lastInsert stays put, so a join after the pause still lines up with the item before it.
  if (auto s = editable(*this)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
  auto s = editable(*this);
  if (!s || seconds <= 0) return *this;
  for (auto& item : s->items) item.at += seconds;
  s->duration += seconds;
  // Moved along with the items, so that a following join still meets the newest one.
  s->lastInsert += seconds;
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (auto s = editable(*this)) insertCallback(static_cast<float>(s->duration), std::move(fn));
  return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
  auto s = editable(*this);
  if (!s || !fn) return *this;
  double at = std::max(0.0f, seconds);
  s->lastInsert = at;
  s->duration = std::max(s->duration, at);
  // An item carries either a tween or a callback; the callback has no length of its own.
  s->items.push_back({nullptr, std::move(fn), at});
  return *this;
}

namespace tween {

Sequence sequence(Engine& engine) {
  auto n = TweenManager::of(engine).registry().create(detail::NodeKind::Sequence);
  return TweenAccess::make<Sequence>(n);
}

Sequence sequence() { return sequence(Engine::get()); }

}  // namespace tween

}  // namespace eng
