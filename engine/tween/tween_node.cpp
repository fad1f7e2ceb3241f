#include "engine/tween/tween_node.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/tween/tween_registry.hpp"

namespace eng::detail {
namespace {

// Frame times are floats: sixty frames of 1/60 s may add up to a hair under one second. An end
// that close counts as reached, so a tween never costs an extra frame for rounding.
constexpr double kEps = 1e-6;
// A loop far shorter than a frame would otherwise make one move walk through millions of loops.
constexpr int kMaxLoopsPerMove = 1024;

struct LoopPos {
  int loop = 0;
  double local = 0;  // in (0, duration] except at the very start
};

LoopPos split(const TweenNode& n, double p) {
  const double d = n.duration;
  if (p <= 0 || d <= 0) return {};
  double k = std::max(0.0, std::ceil(p / d) - 1);
  if (n.loops > 0) k = std::min(k, static_cast<double>(n.loops - 1));
  k = std::min(k, 2.0e9);
  return {static_cast<int>(k), std::clamp(p - k * d, 0.0, d)};
}

void invoke(const std::function<void()>& fn, const char* what) {
  auto f = fn;  // the callback may replace itself on its tween
  try {
    f();
  } catch (const std::exception& e) {
    Log::error("tween {} callback failed: {}", what, e.what());
  } catch (...) {
    Log::error("tween {} callback failed", what);
  }
}

// Runs a callback of `n`; false when `n` has ended meanwhile. A node whose target or owner is
// gone never runs a callback: it is killed silently instead.
bool fire(TweenNode& n, const std::function<void()>& fn, const char* what) {
  if (n.dead) return false;
  if (!fn) return true;
  if (n.orphaned()) {
    killNode(n, KillMode::Silent);
    return false;
  }
  invoke(fn, what);
  return !n.dead;
}

void resolve(TweenNode& n) {
  if (n.completion && !n.completion->done) {
    auto st = n.completion;
    st->succeed({});
  }
}

void markComplete(TweenNode& n, bool fireCallbacks) {
  n.complete = true;
  n.completedOnce = true;
  if (!fireCallbacks) return;
  if (!fire(n, n.onComplete, "complete")) return;
  resolve(n);
}

void startup(TweenNode& n) {
  n.initialized = true;
  if (n.kind == NodeKind::Tweener) {
    if (!n.reversed) n.track->capture(n.relative);
    if (n.speedBased && !n.parent) {
      double speed = n.duration;
      n.duration = speed > 0 ? n.track->distance() / speed : 0;
    }
  } else {
    std::stable_sort(n.items.begin(), n.items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; });
  }
}

bool usable(TweenNode& child) {
  if (child.dead) return false;
  if (child.orphaned()) {
    killNode(child, KillMode::Silent);
    return false;
  }
  return true;
}

// Moves a sequence's timeline to `t`. Forward, items are visited in time order so that the
// latest of several tweens on one value writes last; backward, in reverse order. A child whose
// position does not change is not touched, so a finished tween never overwrites a later one.
void moveTimeline(TweenNode& s, double t, bool fireCallbacks) {
  t = std::clamp(t, 0.0, s.duration);
  if (t == s.timeline && s.cursor >= 0) return;
  if (t > s.timeline || s.cursor < 0) {
    const double prev = s.cursor;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
      const SequenceItem& item = s.items[i];
      if (!item.node) {
        if (fireCallbacks && prev < item.at && item.at <= t) {
          auto cb = item.callback;
          if (!fire(s, cb, "sequence")) return;
        }
        continue;
      }
      auto child = item.node;
      if (t < item.at || !usable(*child)) continue;
      goTo(*child, t - item.at, fireCallbacks, true);
      if (s.dead) return;
    }
  } else {
    for (std::size_t i = s.items.size(); i-- > 0;) {
      auto child = s.items[i].node;
      if (!child || !child->initialized || !usable(*child)) continue;
      goTo(*child, t - s.items[i].at, false, false);
      if (s.dead) return;
    }
  }
  s.cursor = t;
  s.timeline = t;
}

void applyLoop(TweenNode& n, int loop, double local, bool fireCallbacks) {
  const double d = n.duration;
  double lin = d > 0 ? local / d : 1;
  if (n.loopType == LoopType::Yoyo && loop % 2 == 1) lin = 1 - lin;
  float eased = evaluateEase(n.ease, static_cast<float>(lin));
  if (n.kind == NodeKind::Tweener)
    n.track->apply(eased, loop, n.loopType == LoopType::Incremental);
  else
    moveTimeline(n, eased * d, fireCallbacks);
}

// A sequence that restarts puts every child back to its start, latest first, so that the
// earliest child's start value is what remains.
void beginLoop(TweenNode& n) {
  if (n.kind != NodeKind::Sequence || n.loopType == LoopType::Yoyo) return;
  for (std::size_t i = n.items.size(); i-- > 0;) {
    auto child = n.items[i].node;
    if (!child || !child->initialized || !usable(*child)) continue;
    goTo(*child, 0, false, false);
    if (n.dead) return;
  }
  n.timeline = 0;
  n.cursor = -1;
}

void goToZeroLength(TweenNode& n, bool fireCallbacks, bool forward) {
  if (forward) {
    if (n.complete) return;
    if (n.kind == NodeKind::Tweener)
      n.track->apply(evaluateEase(n.ease, 1), 0, false);
    else
      moveTimeline(n, 0, fireCallbacks);
    if (n.dead) return;
    n.applied = true;
    if (fireCallbacks && !fire(n, n.onUpdate, "update")) return;
    if (fireCallbacks && !fire(n, n.onStepComplete, "step")) return;
    markComplete(n, fireCallbacks);
    return;
  }
  if (!n.applied) return;
  if (n.kind == NodeKind::Tweener) {
    n.track->apply(evaluateEase(n.ease, 0), 0, false);
  } else {
    beginLoop(n);
    n.cursor = -1;
  }
  n.complete = false;
}

void collect(const std::shared_ptr<TweenNode>& n, std::vector<std::shared_ptr<TweenNode>>& out) {
  out.push_back(n);
  for (auto& item : n->items)
    if (item.node && !item.node->dead) collect(item.node, out);
}

}  // namespace

bool TweenNode::orphaned() const {
  auto gone = [](const Handle<Object>& h) {
    Object* o = h.get();
    return !o || o->isBeingDestroyed();
  };
  if (hasTarget && gone(target)) return true;
  for (const auto& l : links)
    if (gone(l)) return true;
  return false;
}

void goTo(TweenNode& n, double to, bool fireCallbacks, bool forward) {
  if (n.dead) return;
  if (!n.initialized) {
    if (!forward) return;  // never played: nothing to put back
    startup(n);
  }
  if (fireCallbacks && !n.startFired) {
    n.startFired = true;
    if (!fire(n, n.onStart, "start")) return;
  }
  if (n.duration <= 0) {
    goToZeroLength(n, fireCallbacks, forward);
    return;
  }
  const double d = n.duration;
  const double full = n.fullDuration();
  to = std::clamp(to, 0.0, full);
  if (full - to < kEps) to = full;
  if (n.applied && to == n.pos) return;

  if (!forward || (n.applied && to < n.pos)) {
    LoopPos b = split(n, to);
    applyLoop(n, b.loop, b.local, false);
    if (n.dead) return;
    n.pos = to;
    n.complete = false;
    return;
  }

  LoopPos a = n.applied ? split(n, n.pos) : LoopPos{};
  const LoopPos b = split(n, to);
  bool aDone = n.applied && a.local >= d;  // the loop we are in has already ended
  if (b.loop - a.loop > kMaxLoopsPerMove) {
    a = {b.loop - kMaxLoopsPerMove, 0};
    aDone = false;
  }
  for (int k = a.loop; k < b.loop; ++k) {
    if (!(k == a.loop && aDone)) {
      applyLoop(n, k, d, fireCallbacks);
      if (n.dead) return;
      n.pos = (k + 1) * d;
      n.applied = true;
      if (fireCallbacks && !fire(n, n.onStepComplete, "step")) return;
    }
    beginLoop(n);
    if (n.dead) return;
  }
  applyLoop(n, b.loop, b.local, fireCallbacks);
  if (n.dead) return;
  n.pos = to;
  n.applied = true;
  if (fireCallbacks && !fire(n, n.onUpdate, "update")) return;
  if (b.local >= d && fireCallbacks && !fire(n, n.onStepComplete, "step")) return;
  if (to >= full) markComplete(n, fireCallbacks);
}

void advance(TweenNode& n, double dt) {
  if (n.dead || n.paused) return;
  if (n.orphaned()) {
    killNode(n, KillMode::Silent);
    return;
  }
  if (!n.delayDone) {
    n.elapsedDelay += dt;
    if (n.elapsedDelay < n.delay - kEps) return;
    dt = std::max(0.0, n.elapsedDelay - n.delay);
    n.delayDone = true;
  }
  goTo(n, n.pos + dt, true, true);
  if (!n.dead && n.complete) killNode(n, KillMode::Normal);
}

namespace {
// Jumps to the end (an endless tween: the end of its present loop) without running the
// callbacks of anything on the way, then runs the node's own onComplete.
void completeNow(TweenNode& n) {
  if (n.dead) return;
  const bool was = n.complete;
  double target = n.fullDuration();
  if (n.duration > 0 && n.loops < 0) {
    LoopPos p = split(n, n.pos);
    target = (n.applied && p.local >= n.duration) ? n.pos : (p.loop + 1) * n.duration;
  }
  n.delayDone = true;
  goTo(n, target, false, true);
  if (n.dead) return;
  n.complete = true;
  n.completedOnce = true;
  if (was) return;
  if (!fire(n, n.onComplete, "complete")) return;
  resolve(n);
}
}  // namespace

void killNode(TweenNode& n, KillMode mode) {
  if (n.dead) return;
  if (n.orphaned()) mode = KillMode::Silent;
  if (mode == KillMode::Complete) {
    completeNow(n);
    if (n.dead) return;
    mode = KillMode::Normal;
  }
  auto self = n.reg->find(n.slot, n.gen);
  if (!self) return;
  std::vector<std::shared_ptr<TweenNode>> subtree;
  collect(self, subtree);
  // Everything is marked and released first, so that callbacks and resumed routines find the
  // whole subtree gone and the manager's counts settled.
  for (auto& x : subtree) x->dead = true;
  for (auto& x : subtree) n.reg->release(*x);
  if (mode == KillMode::Normal)
    for (auto& x : subtree)
      if (x->onKill && !x->orphaned()) invoke(x->onKill, "kill");
  for (auto& x : subtree) {
    auto st = x->completion;
    if (!st || st->done) continue;
    if (x->completedOnce)
      st->succeed({});
    else
      st->fail(std::make_exception_ptr(OperationCanceled()));
  }
}

namespace {
void watch(TweenNode& n, Object& o) {
  CancellationToken token = o.destroyToken();
  std::weak_ptr<TweenRegistry> weak = n.reg->weak_from_this();
  const std::uint32_t slot = n.slot, gen = n.gen;
  auto id = token.onCancel([weak, slot, gen] {
    if (auto reg = weak.lock())
      if (auto node = reg->find(slot, gen)) killNode(*node, KillMode::Silent);
  });
  if (id != 0) n.watches.emplace_back(std::move(token), id);
}
}  // namespace

void setTarget(TweenNode& n, Object& o) {
  if (n.hasTarget) {
    if (n.target.get() == &o) return;
    n.links.push_back(n.target);
  }
  n.target = Handle<Object>(&o);
  n.hasTarget = true;
  watch(n, o);
}

void addOwner(TweenNode& n, Object& o) {
  n.links.emplace_back(&o);
  watch(n, o);
}

}  // namespace eng::detail
