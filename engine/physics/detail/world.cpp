/*
 * Keeps Box2D bodies and fixtures matched to the scene's rigidbodies and colliders. A collider's
 * fixtures sit on its rigidbody's body or, without one, on a static body made for it alone.
 * Attaching finds that body, builds the fixtures, updates the mass and wakes the surroundings, and
 * detaching undoes this. Pose reads and writes share a small cache of parent matrices, which must
 * be dropped once a cached parent may have moved. Sleeping neighbours are woken before contacts or
 * shapes vanish, while they can still be found.
 */
#include "engine/physics/detail/world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/physics2d.hpp"

namespace eng::physics_detail {

b2Body* ColliderState::body() const {
  // The rigidbody's body may not exist yet, so the result can be null even for a collider that has
  // a rigidbody.
  if (rigidbody) return rigidbody->state().body;
  return ownBody;
}

// ---------------------------------------------------------------- world

World::World(Physics2D& owner, Engine& engine)
    : owner_(owner), engine_(engine), world_(toB2(owner.settings().gravity)) {
  world_.SetContactListener(this);
  world_.SetContactFilter(this);
  world_.SetAllowSleeping(true);
  world_.SetContinuousPhysics(true);
  layersRevision_ = owner.layers().revision();
}

World::~World() {
  // Unhooked first, so Box2D holds no pointer to this object while it is torn down.
  world_.SetContactListener(nullptr);
  world_.SetContactFilter(nullptr);
  // Components that outlive the world forget it; Box2D frees its own memory.
  for (BodyState* bs : bodies_) {
    bs->world = nullptr;
    bs->body = nullptr;
    bs->colliders.clear();
  }
  for (ColliderState* cs : colliders_) {
    cs->world = nullptr;
    cs->fixtures.clear();
    cs->ownBody = nullptr;
    cs->rigidbody = nullptr;
  }
}

World& World::of(Engine& engine) { return Physics2D::of(engine).world(); }

// ---------------------------------------------------------------- poses

World::ParentMatrix& World::parentMatrix(const GameObject& parent) {
  for (ParentMatrix& m : parentCache_)
    if (m.parent == &parent) return m;
  // On a miss the slots are overwritten in turn. The matrix is a snapshot that goes stale when the
  // parent or anything above it moves, and the returned reference holds only until its slot is
  // reused.
  ParentMatrix& m = parentCache_[parentCacheNext_];
  parentCacheNext_ = (parentCacheNext_ + 1) % kParentCacheSize;
  m.parent = &parent;
  m.matrix = parent.transform().localToWorld();
  m.inverseKnown = false;
  return m;
}

void World::forgetParents() {
  for (ParentMatrix& m : parentCache_) m.parent = nullptr;
}

// Moving an object changes the world matrix of everything below it, so each cached parent's chain
// is walked upwards in search of it.
void World::forgetParentsAtOrBelow(const GameObject& moved) {
  for (ParentMatrix& m : parentCache_)
    for (const GameObject* g = m.parent; g; g = g->parent())
      if (g == &moved) {
        m.parent = nullptr;
        break;
      }
}

Pose World::readPose(const Transform& t) {
  const GameObject& go = t.gameObject();
  const GameObject* parent = go.parent();
  Vec3 lp = t.localPosition();
  if (!parent) return {lp.xy(), t.localRotation()};
  const Affine2& m = parentMatrix(*parent).matrix;
  // The same sum, in the same order, as Transform::rotation.
  float r = t.localRotation();
  for (const GameObject* p = parent; p; p = p->parent()) r += p->transform().localRotation();
  return {m.apply(lp.xy()), r};
}

// Takes a world position and an angle in radians, and stores them relative to the parent in
// degrees. The object's own z is kept, as the physics has none.
void World::writePose(Transform& t, b2Vec2 p, float angle) {
  GameObject& go = t.gameObject();
  const GameObject* parent = go.parent();
  float degrees = angle * kRadToDeg;
  Vec3 lp = t.localPosition();
  if (!parent) {
    t.setLocalPosition({p.x, p.y, lp.z});
    t.setLocalRotation(degrees);
  } else {
    ParentMatrix& m = parentMatrix(*parent);
    // Inverted on first need and then reused for other children of the same parent.
    if (!m.inverseKnown) {
      m.inverse = m.matrix.inverse();
      m.inverseKnown = true;
    }
    Vec2 local = m.inverse.apply(fromB2(p));
    float parentRotation = parent->transform().localRotation();
    // Undoes the sum readPose makes. A body at 90 degrees under parents adding up to 30 gets a
    // local rotation of 60.
    for (const GameObject* q = parent->parent(); q; q = q->parent()) parentRotation += q->transform().localRotation();
    t.setLocalPosition({local.x, local.y, lp.z});
    t.setLocalRotation(degrees - parentRotation);
  }
  // This object may be a cached parent (or above one) of objects read later in the pass; a ball
  // with an icon below it is above none of them.
  if (!go.children().empty()) forgetParentsAtOrBelow(go);
}

// ---------------------------------------------------------------- bodies

void World::addBody(Rigidbody2D& rb) {
  BodyState& bs = rb.state();
  // Makes repeated calls harmless: ensureBody calls this each time.
  if (bs.world == this) return;
  bs.world = this;
  bodies_.push_back(&bs);
}

void World::removeBody(Rigidbody2D& rb, bool reattach) {
  BodyState& bs = rb.state();
  if (bs.world != this) return;
  releaseBody(rb, reattach);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &bs), bodies_.end());
  bs.world = nullptr;
}

// Makes the Box2D body on first need and returns the existing one afterwards, so callers need not
// know whether it is there yet.
b2Body* World::ensureBody(Rigidbody2D& rb) {
  BodyState& bs = rb.state();
  addBody(rb);
  if (bs.body) return bs.body;
  // Transforms may have been moved by code since the cache was filled.
  forgetParents();
  Pose pose = readPose(rb.transform());
  // Box2D asserts on positions and angles that are not finite, so a bad transform falls back to
  // the default pose.
  if (!finite(pose.p) || !std::isfinite(pose.degrees)) pose = {};
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(pose.p);
  def.angle = pose.degrees * kDegToRad;
  // Velocities held while there was no body are handed over here, the angular one converted from
  // degrees: 180 per second becomes about 3.14.
  def.linearVelocity = toB2(bs.pendingVelocity);
  def.angularVelocity = bs.pendingAngularVelocity * kDegToRad;
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  def.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.ccd_ == CollisionDetectionMode2D::Continuous;
  def.enabled = bs.componentEnabled && rb.simulated_;
  def.gravityScale = rb.gravityScale_;
  // Leads from a Box2D body back to its engine state. It is a raw pointer, so the state must
  // outlive the body.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&bs);
  bs.body = world_.CreateBody(&def);
  bs.synced = pose;
  bs.stepped = false;
  bs.driven = false;
  bs.lastPosition = bs.body->GetPosition();
  bs.lastAngle = bs.body->GetAngle();
  applyMass(rb);
  return bs.body;
}

void World::updateBodyEnabled(Rigidbody2D& rb) {
  BodyState& bs = rb.state();
  if (!bs.body) return;
  bool want = bs.componentEnabled && rb.simulated_;
  if (bs.body->IsEnabled() == want) return;
  // Must come before SetEnabled, because disabling a body destroys the contacts that lead to its
  // neighbours.
  if (!want) wakeTouching(bs.body);
  bs.body->SetEnabled(want);
  bs.stepped = false;
  bs.driven = false;
}

void World::applyBodySettings(Rigidbody2D& rb) {
  b2Body* b = rb.state().body;
  // Nothing is lost without a body: ensureBody reads the same fields when it makes one.
  if (!b) return;
  // A sleeping body would not notice a new pull.
  if (b->GetGravityScale() != rb.gravityScale_) b->SetAwake(true);
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.linearDrag_);
  b->SetAngularDamping(rb.angularDrag_);
  b->SetBullet(rb.ccd_ == CollisionDetectionMode2D::Continuous);
  b->SetSleepingAllowed(rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep);
  if (b->IsFixedRotation() != rb.freezeRotation_) {
    b->SetFixedRotation(rb.freezeRotation_);  // resets the mass data
    applyMass(rb);
  }
}

void World::setBodyType(Rigidbody2D& rb, RigidbodyType2D type) {
  BodyState& bs = rb.state();
  if (!bs.body) return;
  b2BodyType t = toB2(type);
  if (bs.body->GetType() == t) return;
  // SetType destroys the body's contacts, so whatever touches it has to be woken first.
  if (t == b2_staticBody) wakeTouching(bs.body);
  bs.body->SetType(t);
  bs.driven = false;
  // SetType makes Box2D recompute the mass from the fixtures, so the engine's own mass settings go
  // on again.
  applyMass(rb);
}

void World::teleportBody(Rigidbody2D& rb, Vec2 p, float degrees, bool writeTransform) {
  BodyState& bs = rb.state();
  b2Body* b = ensureBody(rb);
  if (!finite(p) || !std::isfinite(degrees)) return;
  // A static body cannot be awake and wake others itself. Its neighbours are woken here at the old
  // place, and around its colliders at the new place further down.
  if (b->GetType() == b2_staticBody) wakeTouching(b);
  b->SetTransform(toB2(p), degrees * kDegToRad);
  b->SetAwake(true);
  bs.driven = false;
  bs.lastPosition = b->GetPosition();
  bs.lastAngle = b->GetAngle();
  forgetParents();
  if (writeTransform) writePose(rb.transform(), b->GetPosition(), b->GetAngle());
  forgetParents();
  // Read back rather than copied from the arguments, so synced holds exactly what readPose yields,
  // including rounding through the parent. The cache is cleared before the write to get current
  // parent matrices, and after it because this object may itself be a cached parent.
  bs.synced = readPose(rb.transform());
  if (b->GetType() == b2_staticBody)
    for (Collider2D* c : bs.colliders) wakeAround(c->state());
}

void World::adoptColliders(Rigidbody2D& rb) {
  for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>(true)) {
    ColliderState& cs = c->state();
    if (!cs.live || cs.rigidbody == &rb) continue;
    // A collider with a nearer body between it and this one stays with the nearer one.
    if (c->gameObject().getComponentInParent<Rigidbody2D>() != &rb) continue;
    detach(*c);
    attach(*c);
  }
}

void World::releaseBody(Rigidbody2D& rb, bool reattach) {
  BodyState& bs = rb.state();
  // A copy, because detach removes each collider from the list being walked.
  std::vector<Collider2D*> moving = bs.colliders;
  // Comes before DestroyBody, which frees the body's fixtures and would leave the colliders with
  // dangling pointers.
  for (Collider2D* c : moving) detach(*c);
  if (bs.body) {
    wakeTouching(bs.body);
    world_.DestroyBody(bs.body);
    bs.body = nullptr;
  }
  bs.driven = false;
  if (!reattach) return;
  // Each attach looks up the owner afresh, so a collider can join a body further up or become
  // static.
  for (Collider2D* c : moving)
    if (c->state().live && !c->isBeingDestroyed()) attach(*c);
}

// ---------------------------------------------------------------- colliders

void World::addCollider(Collider2D& c) {
  ColliderState& cs = c.state();
  // A collider already in this world keeps its sequence number through any number of detach and
  // attach calls. Only leaving through removeCollider and joining again gives it a new one.
  if (cs.world == this) return;
  cs.world = this;
  cs.seq = nextSeq_++;
  colliders_.push_back(&cs);
}

void World::removeCollider(Collider2D& c) {
  ColliderState& cs = c.state();
  if (cs.world != this) return;
  cs.live = false;
  detach(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &cs), colliders_.end());
  cs.world = nullptr;
}

void World::attach(Collider2D& c) {
  ColliderState& cs = c.state();
  addCollider(c);
  if (!cs.live) return;
  // Clears the earlier attachment first, or the collider would be listed twice and its old
  // fixtures would remain.
  if (cs.body()) detach(c);
  Rigidbody2D* rb = c.gameObject().getComponentInParent<Rigidbody2D>();
  cs.rigidbody = rb;
  if (rb) {
    ensureBody(*rb);
    rb->state().colliders.push_back(&c);
  } else {
    forgetParents();
    Pose pose = readPose(c.transform());
    if (!finite(pose.p) || !std::isfinite(pose.degrees)) pose = {};
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(pose.p);
    def.angle = pose.degrees * kDegToRad;
    cs.ownBody = world_.CreateBody(&def);
    cs.synced = pose;
  }
  buildFixtures(c);
  // Comes after the fixtures are built, since automatic mass depends on them.
  if (rb) applyMass(*rb);
  // A body that has not yet been stepped keeps the sleep state it was made with.
  if (!rb || rb->state().stepped) wakeAround(cs);
}

void World::detach(Collider2D& c) {
  ColliderState& cs = c.state();
  if (!cs.fixtures.empty()) {
    // wakeAround needs the fixtures for their bounds and does nothing once they are gone.
    wakeAround(cs);
    destroyFixtures(cs);
  }
  // Cleared only after the fixtures are destroyed, because destroyFixtures finds the body through
  // this pointer.
  if (cs.rigidbody) {
    auto& list = cs.rigidbody->state().colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    applyMass(*cs.rigidbody);
    cs.rigidbody = nullptr;
  }
  if (cs.ownBody) {
    world_.DestroyBody(cs.ownBody);
    cs.ownBody = nullptr;
  }
}

// Replaces the fixtures but keeps the body. Neighbours are woken around the old outline and again
// around the new one, as either may have held them up or now overlap them.
void World::rebuild(Collider2D& c) {
  ColliderState& cs = c.state();
  if (!cs.live || !cs.body()) return;
  if (!cs.fixtures.empty()) {
    wakeAround(cs);
    destroyFixtures(cs);
  }
  buildFixtures(c);
  if (cs.rigidbody) applyMass(*cs.rigidbody);
  wakeAround(cs);
}

void World::destroyFixtures(ColliderState& cs) {
  b2Body* body = cs.body();
  for (b2Fixture* f : cs.fixtures) body->DestroyFixture(f);
  cs.fixtures.clear();
}

void World::setTrigger(Collider2D& c) {
  // Compares with the flag the present fixtures were built with, so setting the same value again
  // costs no rebuild.
  if (c.state().builtTrigger != c.isTrigger()) rebuild(c);
}

void World::wakeTouching(b2Body* body) {
  if (!body) return;
  // Box2D also lists contacts whose boxes merely overlap; only bodies that really touch are woken.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->contact->IsTouching()) e->other->SetAwake(true);
}

void World::wakeAround(const ColliderState& cs) {
  b2Body* body = cs.body();
  if (!body || cs.fixtures.empty()) return;
  if (body->GetType() == b2_dynamicBody && body->IsEnabled()) {
    body->SetAwake(true);  // its island wakes what it touches
    return;
  }
  wakeTouching(body);
  // A disabled body takes no part in collisions, so nothing near its shapes needs waking.
  if (!body->IsEnabled()) return;
  FixtureCollector near;
  // Fresh fixtures have no contacts until the next step, so neighbours are found by box. This may
  // wake a body that is only close by. A body found more than once is simply woken again.
  for (b2Fixture* f : cs.fixtures) world_.QueryAABB(&near, shapeBounds(*f->GetShape(), body->GetTransform()));
  for (b2Fixture* f : near.found)
    if (f->GetBody() != body) f->GetBody()->SetAwake(true);
}

}  // namespace eng::physics_detail
