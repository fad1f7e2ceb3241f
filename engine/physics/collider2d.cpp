/*
 * Ties collider components to the Box2D world that simulates them. A collider joins the world on
 * waking, attaches and detaches as it is enabled and disabled, and leaves when destroyed. Setters
 * store their value first and then tell the world, which rebuilds the shapes or updates just the
 * trigger flag, mass or material. The concrete colliders describe themselves as lists of simple
 * shapes in local space, while the queries work on the fixtures held in the shared state.
 */
#include "engine/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace eng {
using physics_detail::World;

Collider2D::Collider2D() : state_(std::make_unique<physics_detail::ColliderState>()) { state_->owner = this; }

Collider2D::~Collider2D() {
  // Also covers a collider destroyed without its onDestroy having run; one that never joined a
  // world has nothing to remove.
  if (state_->world) state_->world->removeCollider(*this);
}

void Collider2D::awake() { World::of(engine()).addCollider(*this); }

void Collider2D::onEnable() {
  // Set before attaching and even without a world, because the setters and attachedRigidbody
  // consult it.
  state_->live = true;
  if (state_->world) state_->world->attach(*this);
}

void Collider2D::onDisable() {
  state_->live = false;
  if (state_->world) state_->world->detach(*this);
}

void Collider2D::onDestroy() {
  if (state_->world) state_->world->removeCollider(*this);
}

// While the collider is disabled or has no world there is nothing to rebuild; the new values
// simply stay in its fields.
void Collider2D::shapeChanged() {
  if (state_->world && state_->live) state_->world->rebuild(*this);
}

void Collider2D::setOffset(Vec2 o) {
  // NaN and infinity are ignored and the old offset stays. An unchanged value returns early too,
  // which spares a rebuild.
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || o == offset_) return;
  offset_ = o;
  shapeChanged();
}

void Collider2D::setIsTrigger(bool on) {
  trigger_ = on;
  if (state_->world && state_->live) state_->world->setTrigger(*this);
}

void Collider2D::setDensity(float d) {
  if (!std::isfinite(d)) return;
  density_ = std::max(0.0f, d);
  // Density affects the mass of the whole body, so the update goes to the rigidbody; a collider
  // without one only stores the value. Negative densities have become 0 by now.
  if (state_->world && state_->rigidbody) state_->world->applyMass(*state_->rigidbody);
}

void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  // Null is allowed and means no material of its own; friction and bounciness then fall back to
  // another source.
  material_ = std::move(m);
  if (state_->world && state_->live) state_->world->updateMaterial(*this);
}

float Collider2D::friction() const {
  // In a world, the world decides which material applies. Outside one, the collider's own counts,
  // or a default-constructed material if it has none.
  if (state_->world) return state_->world->effectiveMaterial(*this).friction();
  return material_ ? material_->friction() : PhysicsMaterial2D().friction();
}

float Collider2D::bounciness() const {
  if (state_->world) return state_->world->effectiveMaterial(*this).bounciness();
  return material_ ? material_->bounciness() : PhysicsMaterial2D().bounciness();
}

// The recorded body is used only while the collider is enabled; otherwise the answer comes from
// the object hierarchy.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (state_->live) return state_->rigidbody;
  return gameObject().getComponentInParent<Rigidbody2D>();
}

int Collider2D::layer() const { return gameObject().layer(); }

int Collider2D::shapeCount() const { return static_cast<int>(state_->fixtures.size()); }

Bounds2D Collider2D::bounds() const {
  b2Body* body = state_->body();
  // Without fixtures the result is a box of zero size at the object's position, not at the
  // collider's offset.
  if (!body || state_->fixtures.empty()) {
    Vec2 p = transform().position().xy();
    return {p, p};
  }
  b2AABB box;
  // A fresh b2AABB holds indeterminate values, so the first box is copied and only later ones are
  // combined. Boxes spanning x 0 to 1 and 2 to 4 give 0 to 4.
  bool first = true;
  for (b2Fixture* f : state_->fixtures) {
    b2AABB b;
    // The last argument is the child index; Box2D's circle, polygon and edge shapes have just one
    // child.
    f->GetShape()->ComputeAABB(&b, body->GetTransform(), 0);
    if (first)
      box = b;
    else
      box.Combine(b);
    first = false;
  }
  // Box2D rounds polygons and segments by a small skin; the bounds include it, as contacts do.
  return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

int Collider2D::getContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
  out.clear();
  if (!state_->world) return 0;
  state_->world->touching(*state_, filter, out);
  // Sorting by sequence number gives an order independent of memory addresses and puts repeats
  // side by side, as std::unique needs. Entries numbered 5, 2, 5 become 2, 5, 5, then 2, 5, and
  // the result is 2.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->state().seq < b->state().seq; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int>(out.size());
}

std::vector<Collider2D*> Collider2D::getContacts(const ContactFilter2D& filter) const {
  std::vector<Collider2D*> v;
  getContacts(filter, v);
  return v;
}

int Collider2D::overlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const {
  out.clear();
  b2Body* body = state_->body();
  // The list is already cleared, so a collider that cannot be tested leaves it empty rather than
  // stale.
  if (!state_->world || !body || !body->IsEnabled()) return 0;
  for (b2Fixture* f : state_->fixtures)
    state_->world->shapeOverlap(*f->GetShape(), body->GetTransform(), filter, body, state_.get(), out);
  // Each fixture adds its own finds, so a collider overlapped by two of them can appear twice
  // until this step.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->state().seq < b->state().seq; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int>(out.size());
}

// Compares by address after building the full contact list, so for many checks on one collider a
// single getContacts call is cheaper.
bool Collider2D::isTouching(const Collider2D& other) const {
  std::vector<Collider2D*> v;
  getContacts(ContactFilter2D::noFilter(), v);
  return std::find(v.begin(), v.end(), &other) != v.end();
}

bool Collider2D::isTouchingLayers(LayerMask mask) const {
  std::vector<Collider2D*> v;
  return getContacts(ContactFilter2D::layers(mask, true), v) > 0;
}

bool Collider2D::overlapPoint(Vec2 p) const {
  b2Body* body = state_->body();
  if (!body || !body->IsEnabled()) return false;
  // The point is in world space. One fixture containing it is enough, but Box2D's edge shapes
  // contain no points and never match.
  for (b2Fixture* f : state_->fixtures)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

int Collider2D::cast(Vec2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& out,
                     float distance) const {
  out.clear();
  b2Body* body = state_->body();
  if (!state_->world || !body || !body->IsEnabled() || state_->fixtures.empty()) return 0;
  std::vector<World::Caster> casters;
  // All fixtures go into one cast, so a collider made of several pieces sweeps as a unit from
  // where its body stands now.
  for (b2Fixture* f : state_->fixtures) casters.push_back({f->GetShape(), body->GetTransform()});
  state_->world->shapeCast(casters, direction, distance, filter, body, true, true, out);
  return static_cast<int>(out.size());
}

// ---------------------------------------------------------------- shapes

void CircleCollider2D::setRadius(float r) {
  if (!std::isfinite(r) || r == radius_) return;
  radius_ = r;
  shapeChanged();
}

void CircleCollider2D::collectShapes(std::vector<ColliderShape2D>& out) const {
  // A negative radius is stored as given and only its size counts here: -2 makes a circle of
  // radius 2.
  out.push_back({ColliderShape2D::Kind::Circle, offset(), std::abs(radius_), {}});
}

void BoxCollider2D::setSize(Vec2 s) {
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || s == size_) return;
  size_ = s;
  shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float r) {
  if (!std::isfinite(r) || r == edgeRadius_) return;
  // Negative values become 0, so -3 gives sharp corners.
  edgeRadius_ = std::max(0.0f, r);
  shapeChanged();
}

void BoxCollider2D::collectShapes(std::vector<ColliderShape2D>& out) const {
  // Size (4, 2) with offset (1, 0) gives half extents 2 and 1 and corners (-1, -1), (3, -1), (3,
  // 1), (-1, 1). Taking absolute values keeps them counter-clockwise even for a negative size.
  float hx = std::abs(size_.x) * 0.5f, hy = std::abs(size_.y) * 0.5f;
  Vec2 o = offset();
  out.push_back({ColliderShape2D::Kind::Polygon,
                 {},
                 edgeRadius_,
                 {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}}});
}

void PolygonCollider2D::setPathCount(int n) {
  // A negative count means none. Shrinking drops the last paths and growing adds empty ones.
  paths_.resize(static_cast<std::size_t>(std::max(0, n)));
  // Cleared before shapeChanged, so shapes collected during that call come from the new paths and
  // not from old pieces.
  piecesValid_ = false;
  shapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::path(int index) const {
  // Static, so the reference returned for a bad index stays valid after the call.
  static const std::vector<Vec2> kNone;
  if (index < 0 || index >= pathCount()) return kNone;
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::setPath(int index, std::vector<Vec2> points) {
  if (index < 0) return;
  // Setting path 3 when only path 0 exists grows the list to four, leaving paths 1 and 2 empty.
  if (index >= pathCount()) paths_.resize(static_cast<std::size_t>(index) + 1);
  paths_[static_cast<std::size_t>(index)] = std::move(points);
  piecesValid_ = false;
  shapeChanged();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
  paths_.clear();
  paths_.push_back(std::move(points));
  piecesValid_ = false;
  shapeChanged();
}

int PolygonCollider2D::pieceCount() const {
  std::vector<ColliderShape2D> s;
  // Called to bring the cached pieces up to date; the collected shapes themselves are discarded.
  collectShapes(s);
  return static_cast<int>(pieces_.size());
}

void PolygonCollider2D::collectShapes(std::vector<ColliderShape2D>& out) const {
  // Splitting into convex pieces is done once per change of the paths. The pieces are cached
  // without the offset, which is added to each copy below, so a new offset needs no new split.
  if (!piecesValid_) {
    pieces_.clear();
    for (auto& path : paths_)
      for (auto& piece : physics_detail::splitIntoConvex(path, 8)) pieces_.push_back(std::move(piece));
    piecesValid_ = true;
  }
  Vec2 o = offset();
  for (auto& piece : pieces_) {
    ColliderShape2D s{ColliderShape2D::Kind::Polygon, {}, 0, {}};
    for (Vec2 p : piece) s.points.push_back(p + o);
    out.push_back(std::move(s));
  }
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::setEdgeRadius(float r) {
  if (!std::isfinite(r) || r == edgeRadius_) return;
  edgeRadius_ = std::max(0.0f, r);
  shapeChanged();
}

void EdgeCollider2D::collectShapes(std::vector<ColliderShape2D>& out) const {
  Vec2 o = offset();
  // Three points make two segments; none or one makes no segment. Writing i + 1 < size avoids size
  // - 1, which would wrap to a huge number for an empty list.
  for (std::size_t i = 0; i + 1 < points_.size(); ++i)
    out.push_back({ColliderShape2D::Kind::Segment, {}, edgeRadius_, {points_[i] + o, points_[i + 1] + o}});
}

}  // namespace eng
