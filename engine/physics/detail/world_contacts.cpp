/*
 * Turns Box2D's fixture contacts into enter, stay and exit callbacks for pairs of colliders.
 * During a step the contact callbacks only count touching fixtures in pairs_, while pairOrder_
 * lists the same pairs sorted by key. dispatch() then compares each count with what was last
 * reported, queues events and delivers them to one side, then the other. The flags in a pair live
 * on between dispatches, so an exit goes only to a side that got its enter.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/physics2d.hpp"

namespace eng::physics_detail {

// ---------------------------------------------------------------- listener cache

const std::vector<ListenerCache::Entry>& ListenerCache::get(const GameObject& go) {
  // Adding or removing a component moves the object's structure stamp: while it stands, the
  // list is the one seen last, and no component needs to be read.
  if (valid_ && stamp_ == go.structureStamp()) return entries_;
  // The stamp is stored before the ids are compared, so a list that proves unchanged returns at
  // the first test next time.
  stamp_ = go.structureStamp();
  const auto& comps = go.components();
  bool same = valid_ && comps.size() == ids_.size();
  for (std::size_t i = 0; same && i < comps.size(); ++i)
    if (comps[i]->instanceId() != ids_[i]) same = false;
  if (same) return entries_;
  ids_.clear();
  entries_.clear();
  for (auto& c : comps) {
    ids_.push_back(c->instanceId());
    if (auto* l = dynamic_cast<ContactListener2D*>(c.get())) entries_.push_back({Handle<Component>(c.get()), l});
  }
  valid_ = true;
  return entries_;
}

// ---------------------------------------------------------------- contacts

bool World::pairKey(b2Contact* contact, PairKey& key, ColliderState*& lo, ColliderState*& hi) const {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderState* a = stateOf(fa);
  ColliderState* b = stateOf(fb);
  if (!a || !b || a == b || !a->owner || !b->owner) return false;
  // Ordering by seq gives two colliders the same key whichever fixture Box2D calls A: seq 7 and 3
  // give lo 3 and hi 7 either way.
  if (a->seq < b->seq) {
    lo = a, hi = b;
  } else {
    lo = b, hi = a;
  }
  key = {lo->seq, hi->seq, fa->IsSensor() || fb->IsSensor()};
  return true;
}

void World::BeginContact(b2Contact* contact) {
  PairKey key;
  ColliderState *lo, *hi;
  if (!pairKey(contact, key, lo, hi)) return;
  // An existing pair keeps its flags, so a touch that ends and starts again before the next
  // dispatch makes no second enter. The map's elements stay put when it grows, which lets
  // pairOrder_ and events_ hold pointers to them.
  auto [it, inserted] = pairs_.try_emplace(key);
  Pair& p = it->second;
  if (inserted) {
    auto at = std::lower_bound(pairOrder_.begin(), pairOrder_.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    pairOrder_.insert(at, {key, &p});
  }
  // Taken at the first touching fixture only. The solver may change the velocities before
  // dispatch, and the enter has to report those at first touch.
  if (p.touching == 0) {
    p.lo = Handle<Collider2D>(lo->owner);
    p.hi = Handle<Collider2D>(hi->owner);
    p.loBody = lo->body();
    p.hiBody = hi->body();
    p.loVelocityAtBegin = p.loBody ? p.loBody->GetLinearVelocity() : b2Vec2(0, 0);
    p.hiVelocityAtBegin = p.hiBody ? p.hiBody->GetLinearVelocity() : b2Vec2(0, 0);
  }
  ++p.touching;
}

void World::EndContact(b2Contact* contact) {
  PairKey key;
  ColliderState *lo, *hi;
  if (!pairKey(contact, key, lo, hi)) return;
  auto it = pairs_.find(key);
  if (it == pairs_.end() || it->second.touching == 0) return;
  // With two fixtures touching, the first end leaves 1 and the pair goes on. At 0 the body
  // pointers are dropped, as the bodies may be gone before dispatch, but the pair stays so that
  // its exit can be sent.
  if (--it->second.touching == 0) {
    it->second.loBody = nullptr;
    it->second.hiBody = nullptr;
  }
}

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  ColliderState* sa = stateOf(a);
  ColliderState* sb = stateOf(b);
  if (!sa || !sb) return true;
  // Goes by the layers the fixtures were built with, not the objects' present ones.
  return owner_.layers().collides(sa->builtLayer, sb->builtLayer);
}

bool World::listens(ColliderState& cs) {
  // Worked out once per dispatch, so a collider in ten touching pairs costs one lookup.
  if (cs.listensAt == dispatches_) return cs.listens;
  cs.listensAt = dispatches_;
  cs.listens = false;
  if (!cs.owner || cs.owner->isBeingDestroyed()) return false;
  cs.listens = !cs.listeners.get(cs.owner->gameObject()).empty();
  Rigidbody2D* rb = cs.rigidbody;
  if (!cs.listens && rb && &rb->gameObject() != &cs.owner->gameObject())
    cs.listens = !rb->state().listeners.get(rb->gameObject()).empty();
  return cs.listens;
}

void World::dispatch() {
  dispatching_ = true;
  ++dispatches_;
  events_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairOrder_.size(); ++i) {
    auto [key, pp] = pairOrder_[i];
    Pair& p = *pp;
    const bool touching = p.touching > 0;
    if (touching && !p.reported) {
      p.reported = true;
      events_.push_back({&p, key.trigger, EventKind::Enter});
    } else if (!touching && p.reported) {
      p.reported = false;
      events_.push_back({&p, key.trigger, EventKind::Exit});
    } else if (touching) {
      // Like a sleeping pile, a pair whose bodies both sleep has nothing new to say; and a stay
      // that nobody listens to is not worth making.
      bool awake = (p.loBody && p.loBody->IsAwake()) || (p.hiBody && p.hiBody->IsAwake());
      if (awake && (p.loIn || p.hiIn)) {
        // Both colliders touch, so both are alive and have their shapes in the world.
        Collider2D* lo = p.lo.get();
        Collider2D* hi = p.hi.get();
        if (lo && hi && (listens(lo->state()) || listens(hi->state())))
          events_.push_back({&p, key.trigger, EventKind::Stay});
      }
    } else {
      // Neither touching nor reported: the pair began and ended since the last dispatch, or its
      // exit went out then. A pair exiting now must survive this pass, because its event points at
      // it.
      pairs_.erase(key);
      continue;
    }
    pairOrder_[kept++] = pairOrder_[i];
  }
  pairOrder_.resize(kept);
  // Callbacks run only after the walk above. If one ends a contact, EndContact lowers the count
  // but erases no pair, so the events' pointers hold.
  for (const Event& e : events_) {
    deliver(e, true);
    deliver(e, false);
  }
  events_.clear();
  dispatching_ = false;
}

void World::deliver(const Event& e, bool loSide) {
  Pair& p = *e.pair;
  bool& in = loSide ? p.loIn : p.hiIn;
  Collider2D* own = (loSide ? p.lo : p.hi).get();
  Collider2D* other = (loSide ? p.hi : p.lo).get();
  if (e.kind == EventKind::Exit) {
    // Only a side that saw the pair begin sees it end.
    if (!in) return;
    in = false;
  }
  if (!own || !other || own->isBeingDestroyed() || other->isBeingDestroyed()) return;
  if (e.kind != EventKind::Exit) {
    // A callback earlier in this step switched one of them off: their enter and stay are void.
    if (p.touching == 0) return;
    // Set even if nobody listens, so a listener added later still hears the stays and the exit. An
    // enter voided above leaves it false, which withholds the exit too.
    if (e.kind == EventKind::Enter) in = true;
    if (!in) return;
  }

  scratch_.clear();
  const auto& mine = own->state().listeners.get(own->gameObject());
  scratch_.insert(scratch_.end(), mine.begin(), mine.end());
  // A collider switched off is attached to nothing, but its body's object still hears its exits.
  Rigidbody2D* ownRb = own->attachedRigidbody();
  if (ownRb && &ownRb->gameObject() != &own->gameObject()) {
    const auto& bodyListeners = ownRb->state().listeners.get(ownRb->gameObject());
    scratch_.insert(scratch_.end(), bodyListeners.begin(), bodyListeners.end());
  }
  if (scratch_.empty()) return;
  // Callbacks may change the object's components, so they walk this copy (never re-entered:
  // no step, and so no dispatch, can start inside a callback).
  const auto& receivers = scratch_;

  if (e.trigger) {
    for (auto& r : receivers) {
      // Looked up anew for each receiver, as an earlier callback may have removed or disabled this
      // one.
      Component* c = r.component.get();
      if (!c || !c->isActiveAndEnabled() || other->isBeingDestroyed()) continue;
      switch (e.kind) {
        case EventKind::Enter:
          r.listener->onTriggerEnter2D(*other);
          break;
        case EventKind::Stay:
          r.listener->onTriggerStay2D(*other);
          break;
        case EventKind::Exit:
          r.listener->onTriggerExit2D(*other);
          break;
      }
    }
  } else {
    Collision2D col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.ownCollider = own;
    col.ownRigidbody = ownRb;
    col.otherVelocity = col.rigidbody ? col.rigidbody->velocity() : Vec2{};
    if (e.kind == EventKind::Enter) {
      // The other's velocity as seen from this side: moving at (3, 0) into a still collider gives
      // (-3, 0), while the other side gets (3, 0).
      b2Vec2 ownV = loSide ? p.loVelocityAtBegin : p.hiVelocityAtBegin;
      b2Vec2 otherV = loSide ? p.hiVelocityAtBegin : p.loVelocityAtBegin;
      col.relativeVelocity = fromB2(otherV - ownV);
    } else {
      col.relativeVelocity = col.otherVelocity - (ownRb ? ownRb->velocity() : Vec2{});
    }
    for (auto& r : receivers) {
      Component* c = r.component.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      switch (e.kind) {
        case EventKind::Enter:
          r.listener->onCollisionEnter2D(col);
          break;
        case EventKind::Stay:
          r.listener->onCollisionStay2D(col);
          break;
        case EventKind::Exit:
          r.listener->onCollisionExit2D(col);
          break;
      }
    }
  }
}

int World::contactPoints(const Collider2D& own, const Collider2D& other, std::vector<ContactPoint2D>& out) {
  out.clear();
  const ColliderState& os = own.state();
  const ColliderState& ts = other.state();
  b2Body* body = os.body();
  if (!body || !os.world) return 0;
  // The body may carry other colliders too, so both ends of a contact are checked before its
  // points are taken.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (!k->IsTouching()) continue;
    const ColliderState* a = stateOf(k->GetFixtureA());
    const ColliderState* b = stateOf(k->GetFixtureB());
    bool ownIsA = a == &os && b == &ts;
    bool ownIsB = b == &os && a == &ts;
    if (!ownIsA && !ownIsB) continue;
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    // Box2D's normal points from A to B. It is turned to point from the other collider towards
    // own, so a box resting on a floor gets an upward normal.
    b2Vec2 n = ownIsA ? -wm.normal : wm.normal;
    // Only the first pointCount entries of the world manifold are filled in; a sensor contact has
    // none.
    for (int i = 0; i < k->GetManifold()->pointCount; ++i)
      out.push_back({fromB2(wm.points[i]), fromB2(n), wm.separations[i]});
  }
  return static_cast<int>(out.size());
}

}  // namespace eng::physics_detail
