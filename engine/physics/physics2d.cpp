/*
 * Gives game code its access to an engine's 2D physics: settings, stepping and queries, with the
 * work done by the World it owns. A query checks or clamps its arguments where needed, makes a
 * filter from the layer mask and the trigger setting, and passes both to the World, which fills a
 * vector. The forms that return one result take the front of such a vector, so the order of the
 * results decides what they return.
 */
#include "engine/physics/physics2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/world.hpp"

namespace eng {
using physics_detail::toB2;
using physics_detail::World;

namespace {
// The smallest half extent of a query box, since a box without width or height is no valid Box2D
// polygon. A size of (2, 0) gives half extents of 1 and 0.0001.
constexpr float kMinQueryExtent = 1e-4f;
}  // namespace

Physics2D::Physics2D(Engine& engine, Physics2DSettings settings)
    : engine_(engine),
      settings_(settings),
      defaultMaterial_(PhysicsMaterial2D::create("Default", 0.4f, 0.0f)),
      world_(std::make_unique<World>(*this, engine)) {}

// Defined here because the unique_ptr needs the complete World type to delete it.
Physics2D::~Physics2D() = default;

// The first call adds the system with default settings, so callers need no check for null.
Physics2D& Physics2D::of(Engine& engine) {
  if (auto* p = engine.system<Physics2D>()) return *p;
  return engine.addSystem(std::make_unique<Physics2D>(engine));
}

Physics2D& Physics2D::get() { return of(Engine::get()); }

Vec2 Physics2D::gravity() const { return settings_.gravity; }

void Physics2D::setGravity(Vec2 g) {
  // One bad component rejects the whole vector, and the old gravity stays in both the settings and
  // the Box2D world.
  if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
  settings_.gravity = g;
  world_->b2().SetGravity(toB2(g));
  // Sleeping bodies would not notice the change.
  for (b2Body* b = world_->b2().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

// Without iterations the solver would leave contacts unsolved, so each count is held at 1 or more.
// World::step reads them anew each time, so a change counts from the next step.
void Physics2D::setIterations(int velocity, int position) {
  settings_.velocityIterations = std::max(1, velocity);
  settings_.positionIterations = std::max(1, position);
}

void Physics2D::setDefaultMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  // Null brings back a fresh default, because effectiveMaterial dereferences this pointer without
  // a check. Colliders that fall back on it pick up the new values at the next sync.
  defaultMaterial_ = m ? std::move(m) : PhysicsMaterial2D::create("Default", 0.4f, 0.0f);
}

void Physics2D::simulate(float dt) { world_->step(dt); }
void Physics2D::syncTransforms() { world_->syncTransforms(); }

void Physics2D::fixedStep(float dt) {
  // With autoSimulation off the fixed step does nothing, and physics moves on only through calls
  // to simulate.
  if (settings_.autoSimulation) simulate(dt);
}

void Physics2D::shutdown() { world_->beginShutdown(); }

// ---------------------------------------------------------------- queries

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) const {
  auto all = overlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, LayerMask mask) const {
  std::vector<Collider2D*> out;
  world_->pointQuery(point, ContactFilter2D::layers(mask, settings_.queriesHitTriggers), out);
  return out;
}

// Which collider comes first is known only after sorting, so this gathers all overlaps and keeps
// the front; overlapBox does the same.
Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
  auto all = overlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
  std::vector<Collider2D*> out;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return out;
  b2CircleShape circle;
  circle.m_p = toB2(center);
  // A negative radius counts as 0, which leaves just the centre point to test.
  circle.m_radius = std::max(0.0f, radius);
  b2Transform xf;
  // The centre is already in m_p, so the transform must add nothing; setting both would shift the
  // circle twice.
  xf.SetIdentity();
  world_->shapeOverlap(circle, xf, ContactFilter2D::layers(mask, settings_.queriesHitTriggers), nullptr, nullptr, out);
  // Box2D finds overlaps in the order of its tree, which says nothing about depth, so the list is
  // sorted before anyone takes its front.
  World::sortByDepthAndAge(out);
  return out;
}

Collider2D* Physics2D::overlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) const {
  auto all = overlapBoxAll(center, size, angleDegrees, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) const {
  std::vector<Collider2D*> out;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angleDegrees))
    return out;
  b2PolygonShape box;
  // SetAsBox takes half extents, so a size of (2, 1) passes 1 and 0.5. The absolute value lets a
  // negative size stand for the same box.
  box.SetAsBox(std::max(kMinQueryExtent, std::abs(size.x) * 0.5f), std::max(kMinQueryExtent, std::abs(size.y) * 0.5f));
  b2Transform xf(toB2(center), b2Rot(angleDegrees * kDegToRad));
  world_->shapeOverlap(box, xf, ContactFilter2D::layers(mask, settings_.queriesHitTriggers), nullptr, nullptr, out);
  World::sortByDepthAndAge(out);
  return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  std::vector<RaycastHit2D> out;
  // The false asks for a single hit, where raycastAll passes true to collect them all.
  world_->rayCast(origin, direction, distance, ContactFilter2D::layers(mask, settings_.queriesHitTriggers), false, out);
  return out.empty() ? RaycastHit2D{} : out.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  std::vector<RaycastHit2D> out;
  world_->rayCast(origin, direction, distance, ContactFilter2D::layers(mask, settings_.queriesHitTriggers), true, out);
  return out;
}

RaycastHit2D Physics2D::circleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) const {
  // Unlike raycast, this collects every hit and then keeps the front one, so it costs as much as
  // circleCastAll.
  auto all = circleCastAll(origin, radius, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   LayerMask mask) const {
  std::vector<RaycastHit2D> out;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(radius)) return out;
  b2CircleShape circle;
  circle.m_p = toB2(origin);
  circle.m_radius = std::max(0.0f, radius);
  b2Transform xf;
  xf.SetIdentity();
  // The shape is handed over as a pointer to a local, so it is valid only until this call returns.
  world_->shapeCast({{&circle, xf}}, direction, distance, ContactFilter2D::layers(mask, settings_.queriesHitTriggers),
                    nullptr, settings_.queriesStartInColliders, true, out);
  return out;
}

RaycastHit2D Physics2D::boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance,
                                LayerMask mask) const {
  auto all = boxCastAll(origin, size, angleDegrees, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                                float distance, LayerMask mask) const {
  std::vector<RaycastHit2D> out;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angleDegrees))
    return out;
  b2PolygonShape box;
  box.SetAsBox(std::max(kMinQueryExtent, std::abs(size.x) * 0.5f), std::max(kMinQueryExtent, std::abs(size.y) * 0.5f));
  // The box is built around the origin and placed by this transform, so the angle turns it about
  // its own centre and not about the world's origin.
  b2Transform xf(toB2(origin), b2Rot(angleDegrees * kDegToRad));
  world_->shapeCast({{&box, xf}}, direction, distance, ContactFilter2D::layers(mask, settings_.queriesHitTriggers),
                    nullptr, settings_.queriesStartInColliders, true, out);
  return out;
}

// Counts every b2Body in the world, so also those that colliders hold as their ownBody.
int Physics2D::bodyCount() const { return world_->b2().GetBodyCount(); }
int Physics2D::awakeBodyCount() const { return world_->awakeBodyCount(); }
int Physics2D::contactCount() const { return world_->touchingContactCount(); }
std::int64_t Physics2D::stepCount() const { return world_->stepCount(); }
// Covers the time inside b2World::Step; syncing, write-back and dispatch are not in it.
double Physics2D::libraryStepSeconds() const { return world_->libraryStepSeconds(); }

}  // namespace eng
