#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/material.hpp"

namespace eng {

class Rigidbody2D;
namespace physics_detail {
struct ColliderState;
class World;
}  // namespace physics_detail

// One piece of a collider's outline in the collider's own space (before its object's scale):
// a circle, a convex polygon (counter-clockwise, at most 8 corners) or a line segment.
struct ColliderShape2D {
  enum class Kind { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  Vec2 center;               // circle
  float radius = 0;          // circle radius; for polygons and segments the rounding added around them
  std::vector<Vec2> points;  // polygon corners, or the segment's two ends
};

// The base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// above it; without one it is static (it stays where its object is, and moves when its object is
// moved by code). Its shapes follow the object's world scale: when the scale changes, the shapes
// are rebuilt before the next step. Switching the collider (or its object) off removes its
// shapes from the world at once; switching it on builds them again. The body it belongs to is
// found when it is switched on (or when a body is added or removed above it): moving it under
// another body's object by code takes effect the next time it is switched on.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);
  bool isTrigger() const { return trigger_; }
  void setIsTrigger(bool on);
  // Used for the body's mass when the body has automatic mass.
  float density() const { return density_; }
  void setDensity(float d);

  // The collider's own material; when it has none, its body's, else the world's default.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);
  float friction() const;
  float bounciness() const;

  Rigidbody2D* attachedRigidbody() const;
  // The layer that filters this collider's contacts: its object's layer.
  int layer() const;
  // Shapes now in the world (0 while switched off, or while scaled down to nothing).
  int shapeCount() const;
  Bounds2D bounds() const;

  // The colliders this one touches right now (as of the last step), in creation order.
  int getContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;
  std::vector<Collider2D*> getContacts(const ContactFilter2D& filter = {}) const;
  // The colliders whose shapes overlap this one's now (for triggers: what is inside).
  int overlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;
  bool isTouching(const Collider2D& other) const;
  bool isTouchingLayers(LayerMask mask = LayerMask::all()) const;
  bool overlapPoint(Vec2 worldPoint) const;
  // Sweeps this collider's shapes from where they are along `direction` for `distance` and
  // reports what they would hit, nearest first, at most one hit per collider. Colliders on the
  // same body are never hit.
  int cast(Vec2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& out, float distance = 1e6f) const;

  // The component of the same object that speaks for this collider, as its game set it (null when
  // none did): code that meets the collider in a contact reaches it without a search. It must
  // live on the collider's own object, so that neither outlives the other unnoticed, and clear
  // itself when it goes first.
  Component* owner() const { return owner_; }
  void setOwner(Component* c) { owner_ = c && &c->gameObject() == &gameObject() ? c : nullptr; }

 protected:
  Collider2D();
  // The collider's outline in its own space, offset included.
  virtual void collectShapes(std::vector<ColliderShape2D>& out) const = 0;
  // A subclass calls this when its outline changes.
  void shapeChanged();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class physics_detail::World;
  friend class Rigidbody2D;
  physics_detail::ColliderState& state() const { return *state_; }

  Vec2 offset_;
  bool trigger_ = false;
  float density_ = 1;
  std::shared_ptr<PhysicsMaterial2D> material_;
  std::unique_ptr<physics_detail::ColliderState> state_;
  Component* owner_ = nullptr;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void collectShapes(std::vector<ColliderShape2D>& out) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  // Rounds the corners: the box grows by this much on every side.
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);

 protected:
  void collectShapes(std::vector<ColliderShape2D>& out) const override;

 private:
  Vec2 size_{1, 1};
  float edgeRadius_ = 0;
};

// A filled outline of one or more closed paths; concave paths are split into convex pieces.
// Paths must not cross themselves.
class PolygonCollider2D final : public Collider2D {
 public:
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void setPathCount(int n);
  const std::vector<Vec2>& path(int index) const;
  void setPath(int index, std::vector<Vec2> points);
  // One path (replacing all others).
  void setPoints(std::vector<Vec2> points);
  // The convex pieces the paths were split into (in the collider's own space).
  int pieceCount() const;

 protected:
  void collectShapes(std::vector<ColliderShape2D>& out) const override;

 private:
  std::vector<std::vector<Vec2>> paths_;
  mutable std::vector<std::vector<Vec2>> pieces_;
  mutable bool piecesValid_ = false;
};

// An open chain of line segments through its points, solid from both sides.
class EdgeCollider2D final : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  float edgeRadius() const { return edgeRadius_; }
  void setEdgeRadius(float r);

 protected:
  void collectShapes(std::vector<ColliderShape2D>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace eng
