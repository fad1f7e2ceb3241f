/*
 * Keeps a body's settings in the component and passes changes on to the physics world once the
 * body's state points to one. Setters store the value first and then call the world with the
 * component itself, so settings made earlier are kept in the fields. Getters for pose and velocity
 * read the Box2D body when it exists and otherwise fall back to the transform or to pending values
 * in the shared state. Non-finite numbers are dropped before they reach the fields, the body or
 * the transform.
 */
#include "engine/physics/rigidbody2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/world.hpp"

namespace eng {
using physics_detail::finite;
using physics_detail::kRadToDeg;
using physics_detail::toB2;
using physics_detail::World;

Rigidbody2D::Rigidbody2D() : state_(std::make_unique<physics_detail::BodyState>()) { state_->owner = this; }

Rigidbody2D::~Rigidbody2D() {
  if (state_->world) state_->world->removeBody(*this, false);
}

// The order matters: the body is registered first, then ensured, and colliders are adopted last,
// when there is something to attach them to.
void Rigidbody2D::awake() {
  World& w = World::of(engine());
  w.addBody(*this);
  w.ensureBody(*this);
  w.adoptColliders(*this);
}

// The flag is written before the call because updateBodyEnabled receives no flag of its own, just
// the component. The same holds for onDisable and setSimulated.
void Rigidbody2D::onEnable() {
  state_->componentEnabled = true;
  if (state_->world) state_->world->updateBodyEnabled(*this);
}

void Rigidbody2D::onDisable() {
  state_->componentEnabled = false;
  if (state_->world) state_->world->updateBodyEnabled(*this);
}

void Rigidbody2D::onDestroy() {
  if (state_->world) state_->world->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  type_ = type;
  if (state_->world) state_->world->setBodyType(*this, type);
}

void Rigidbody2D::setSimulated(bool on) {
  simulated_ = on;
  if (state_->world) state_->world->updateBodyEnabled(*this);
}

// Box2D reports zero mass for static and kinematic bodies, so those return the stored value
// instead. With automatic mass this means a non-dynamic body still answers with the last mass set
// by hand.
float Rigidbody2D::mass() const {
  if (b2Body* b = state_->body; b && b->GetType() == b2_dynamicBody) return b->GetMass();
  return mass_;
}

// The floor keeps the mass above zero, so setMass(0) stores 0.0001. NaN and infinity leave the old
// mass in place.
void Rigidbody2D::setMass(float m) {
  if (!std::isfinite(m)) return;
  mass_ = std::max(1e-4f, m);
  if (state_->world) state_->world->applyMass(*this);
}

void Rigidbody2D::setUseAutoMass(bool on) {
  autoMass_ = on;
  if (state_->world) state_->world->applyMass(*this);
}

// Box2D gives the inertia about the body's origin, not about its center of mass.
float Rigidbody2D::inertia() const { return state_->body ? state_->body->GetInertia() : 0.0f; }

Vec2 Rigidbody2D::worldCenterOfMass() const {
  if (b2Body* b = state_->body) return {b->GetWorldCenter().x, b->GetWorldCenter().y};
  return transform().position().xy();
}

void Rigidbody2D::setGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale_ = s;
  if (state_->world) state_->world->applyBodySettings(*this);
}

// Negative drag would speed the body up, so setDrag(-2) stores 0. Gravity scale has no such floor:
// a negative one makes the body rise.
void Rigidbody2D::setDrag(float d) {
  if (!std::isfinite(d)) return;
  linearDrag_ = std::max(0.0f, d);
  if (state_->world) state_->world->applyBodySettings(*this);
}

void Rigidbody2D::setAngularDrag(float d) {
  if (!std::isfinite(d)) return;
  angularDrag_ = std::max(0.0f, d);
  if (state_->world) state_->world->applyBodySettings(*this);
}

void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (state_->world) state_->world->applyBodySettings(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = state_->body) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return state_->pendingVelocity;
}

// Before the body exists the velocity waits in the state, where velocity() also finds it.
void Rigidbody2D::setVelocity(Vec2 v) {
  if (!finite(v)) return;
  if (b2Body* b = state_->body)
    b->SetLinearVelocity(toB2(v));
  else
    state_->pendingVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = state_->body) return b->GetAngularVelocity() * kRadToDeg;
  return state_->pendingAngularVelocity;
}

// Box2D works in radians and this interface in degrees: 180 becomes about 3.14 for the body. The
// pending value stays in degrees, so the getter returns it unconverted.
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (b2Body* b = state_->body)
    b->SetAngularVelocity(degreesPerSecond * kDegToRad);
  else
    state_->pendingAngularVelocity = degreesPerSecond;
}

// Without a body the push is lost, not kept as a velocity would be. An impulse changes the
// velocity at once, a force acts over the next step: on a mass of 2, an impulse of 6 adds 3 units
// per second, while a force of 6 over a 0.02 s step adds 0.06. Both wake a sleeping body.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  b2Body* b = state_->body;
  if (!b || !finite(force)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter(toB2(force), true);
  else
    b->ApplyForceToCenter(toB2(force), true);
}

// A push whose line misses the center of mass also spins the body. The point is in world space.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  b2Body* b = state_->body;
  if (!b || !finite(force) || !finite(worldPoint)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
  else
    b->ApplyForce(toB2(force), toB2(worldPoint), true);
}

// Unlike setAngularVelocity this is not in degrees: an angular impulse divided by the inertia
// gives radians per second.
void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  b2Body* b = state_->body;
  if (!b || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    b->ApplyAngularImpulse(torque, true);
  else
    b->ApplyTorque(torque, true);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
  ccd_ = mode;
  if (state_->world) state_->world->applyBodySettings(*this);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D mode) {
  sleepMode_ = mode;
  if (state_->world) state_->world->applyBodySettings(*this);
}

// False as well when there is no body, so isSleeping() is then true.
bool Rigidbody2D::isAwake() const { return state_->body && state_->body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (state_->body) state_->body->SetAwake(true);
}

// Box2D clears velocities and pending forces when it puts a body to sleep, so waking it later does
// not resume the motion.
void Rigidbody2D::sleep() {
  if (state_->body) state_->body->SetAwake(false);
}

Vec2 Rigidbody2D::position() const {
  if (b2Body* b = state_->body) return {b->GetPosition().x, b->GetPosition().y};
  return transform().position().xy();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = state_->body) return b->GetAngle() * kRadToDeg;
  return transform().rotation();
}

// The current rotation is passed along so that just the position changes. Without a body the
// object is moved directly and keeps its z.
void Rigidbody2D::setPosition(Vec2 p) {
  if (!finite(p)) return;
  if (state_->world && state_->body)
    state_->world->teleportBody(*this, p, rotation(), true);
  else
    transform().setPosition({p.x, p.y, transform().position().z});
}

void Rigidbody2D::setRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (state_->world && state_->body)
    state_->world->teleportBody(*this, position(), degrees, true);
  else
    transform().setRotation(degrees);
}

// For a kinematic body just the object moves here, so position() still gives the old pose until
// the body follows.
void Rigidbody2D::movePosition(Vec2 p) {
  if (!finite(p)) return;
  if (type_ == RigidbodyType2D::Kinematic)
    transform().setPosition({p.x, p.y, transform().position().z});  // the next step travels there
  else
    setPosition(p);
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (type_ == RigidbodyType2D::Kinematic)
    transform().setRotation(degrees);
  else
    setRotation(degrees);
}

void Rigidbody2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  if (state_->world)
    for (Collider2D* c : state_->colliders) state_->world->updateMaterial(*c);
}

std::vector<Collider2D*> Rigidbody2D::attachedColliders() const { return state_->colliders; }

// One collider can touch several of ours and is then gathered several times. Sorting by seq puts
// the repeats side by side, which std::unique needs, and gives an order that does not depend on
// pointer addresses. Two attached boxes resting on one floor yield the floor twice, then once, and
// the result is 1.
int Rigidbody2D::getContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
  out.clear();
  if (!state_->world) return 0;
  for (Collider2D* c : state_->colliders) state_->world->touching(c->state(), filter, out);
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->state().seq < b->state().seq; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int>(out.size());
}

}  // namespace eng
