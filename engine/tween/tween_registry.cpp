/*
 * Keeps tween nodes in numbered slots and advances the top-level ones in a pass per frame. A new
 * node takes a slot and joins the root list; handles find it by slot and generation, so a handle
 * to an earlier occupant finds nothing. The pass gives a root time from the clock it has chosen,
 * and dead or nested nodes leave the root list only once the pass is over.
 */
#include "engine/tween/tween_registry.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace eng::detail {

TweenRegistry::TweenRegistry(Engine& e) : engine(e), lastRealtime(e.time().realtime) {}

std::shared_ptr<TweenNode> TweenRegistry::create(NodeKind kind) {
  auto n = std::make_shared<TweenNode>();
  n->kind = kind;
  n->reg = this;
  n->createdFrame = engine.time().frameCount;
  n->ease = kind == NodeKind::Sequence ? Ease::Linear : settings.defaultEase;

  std::uint32_t index = 0;
  if (!freeSlots.empty()) {
    index = freeSlots.front();
    freeSlots.pop_front();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  Slot& s = slots[index];
  // The generation rises at every reuse: a handle to slot 3, generation 1 stops matching once the
  // slot holds generation 2.
  if (++s.gen == 0) ++s.gen;  // generation 0 belongs to default handles
  s.node = n;
  s.endedComplete = false;
  n->slot = index;
  n->gen = s.gen;
  roots.push_back(n);

  if (kind == NodeKind::Sequence) {
    ++liveSequences;
    // The capacity is no limit: passing it logs one warning for the registry's lifetime and the
    // node is still made.
    if (!warnedSequences && liveSequences > static_cast<std::size_t>(settings.sequenceCapacity)) {
      warnedSequences = true;
      Log::warning("{} sequences are alive, more than the capacity of {}; growing", liveSequences,
                   settings.sequenceCapacity);
    }
  } else {
    ++liveTweens;
    if (!warnedTweens && liveTweens > static_cast<std::size_t>(settings.tweenCapacity)) {
      warnedTweens = true;
      Log::warning("{} tweens are alive, more than the capacity of {}; growing", liveTweens,
                   settings.tweenCapacity);
    }
  }
  return n;
}

std::shared_ptr<TweenNode> TweenRegistry::createTweener(std::unique_ptr<Track> track, float duration,
                                                        Object* target) {
  auto n = create(NodeKind::Tweener);
  n->track = std::move(track);
  n->duration = std::max(0.0f, duration);
  if (target) setTarget(*n, *target);
  return n;
}

// Still matches after the node has ended, until the slot is reused, so the outcome can be read;
// find() also demands a live node.
const TweenRegistry::Slot* TweenRegistry::slotOf(std::uint32_t slot, std::uint32_t gen) const {
  if (gen == 0 || slot >= slots.size() || slots[slot].gen != gen) return nullptr;
  return &slots[slot];
}

std::shared_ptr<TweenNode> TweenRegistry::find(std::uint32_t slot, std::uint32_t gen) const {
  const Slot* s = slotOf(slot, gen);
  if (!s || !s->node || s->node->dead) return nullptr;
  return s->node;
}

// Does nothing when the slot has already let go of this node, so a second call cannot free the
// slot twice. The caller needs its own reference to the node, which is read after the slot drops
// its one.
void TweenRegistry::release(TweenNode& n) {
  if (n.slot >= slots.size()) return;
  Slot& s = slots[n.slot];
  if (s.gen != n.gen || s.node.get() != &n) return;
  s.endedComplete = n.completedOnce;
  for (auto& [token, id] : n.watches) token.unregister(id);
  n.watches.clear();
  s.node.reset();
  freeSlots.push_back(n.slot);
  if (n.kind == NodeKind::Sequence)
    --liveSequences;
  else
    --liveTweens;
}

std::vector<std::shared_ptr<TweenNode>> TweenRegistry::liveNodes() const {
  std::vector<std::shared_ptr<TweenNode>> out;
  for (const Slot& s : slots)
    if (s.node && !s.node->dead) out.push_back(s.node);
  return out;
}

void TweenRegistry::update() {
  if (shutDown || updating) return;
  const Time& t = engine.time();
  // A realtime clock that steps back counts as no time passed.
  const double real = std::max(0.0, t.realtime - lastRealtime);
  lastRealtime = t.realtime;
  const std::int64_t frame = t.frameCount;

  updating = true;
  const std::size_t count = roots.size();  // tweens made during the pass wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<TweenNode> n = roots[i];  // a copy: callbacks may grow the list or free the slot
    // A node made earlier in this frame also waits for the next one, and a nested node is left to
    // its sequence.
    if (n->dead || n->parent || n->createdFrame == frame) continue;
    double dt = 0;
    switch (n->base) {
      case TimeBase::Game:
        dt = t.deltaTime;
        break;
      case TimeBase::Unscaled:
        dt = t.unscaledDeltaTime;
        break;
      case TimeBase::Real:
        dt = real;
        break;
    }
    // A negative time scale acts as 0. A 0.02 s frame at scale 0.5 advances the node by 0.01 s.
    advance(*n, dt * std::max(0.0f, n->timeScale));
  }
  updating = false;
  roots.erase(std::remove_if(roots.begin(), roots.end(),
                             [](const std::shared_ptr<TweenNode>& n) { return n->dead || n->parent; }),
              roots.end());
}

void TweenRegistry::killEverything() {
  // A cancelled wait resumes its routine, which may start new tweens: repeat until quiet.
  for (int pass = 0; pass < 16; ++pass) {
    auto nodes = liveNodes();
    if (nodes.empty()) break;
    for (auto& n : nodes) killNode(*n, KillMode::Silent);
  }
  // Called from a callback inside update(), this must leave the list alone: the pass is still
  // indexing it and removes the dead nodes when it ends.
  if (updating) return;
  roots.erase(std::remove_if(roots.begin(), roots.end(),
                             [](const std::shared_ptr<TweenNode>& n) { return n->dead || n->parent; }),
              roots.end());
}

std::shared_ptr<TweenNode> TweenAccess::lock(const TweenRef& r) {
  auto reg = r.reg_.lock();
  return reg ? reg->find(r.slot_, r.gen_) : nullptr;
}

const TweenRegistry::Slot* TweenAccess::slot(const TweenRef& r, std::shared_ptr<TweenRegistry>& keep) {
  keep = r.reg_.lock();
  return keep ? keep->slotOf(r.slot_, r.gen_) : nullptr;
}

}  // namespace eng::detail
