#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/layers.hpp"

namespace eng {

class Collider2D;
class Rigidbody2D;

// Which colliders a contact query or a collider cast reports. The default filter takes every
// layer and leaves trigger colliders out.
struct ContactFilter2D {
  bool useLayerMask = false;
  LayerMask layerMask = LayerMask::all();
  bool useTriggers = false;

  // Every layer, triggers included.
  static ContactFilter2D noFilter() { return {false, LayerMask::all(), true}; }
  static ContactFilter2D layers(LayerMask mask, bool useTriggers = false) { return {true, mask, useTriggers}; }
  bool accepts(const Collider2D& collider) const;
};

// The world's axis-aligned box around a collider's shapes.
struct Bounds2D {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The result of a ray cast, shape cast, collider cast or point cast. False when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's attached body; null for a static collider
  Vec2 point;                        // where the hit surface was met, in world units
  Vec2 normal;                       // the hit surface's normal, pointing back at the caster
  float fraction = 0;                // of the cast distance (0 when the cast starts inside)
  float distance = 0;                // fraction times the cast distance
  Vec2 centroid;                     // where the cast shape's centre is at the hit (the point for rays)
  explicit operator bool() const { return collider != nullptr; }
};

// One point of a touching contact, as the receiving collider sees it.
struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;       // from the other collider towards the receiving one
  float separation;  // negative while the shapes overlap
};

// What a collision callback receives. The pointers are valid during the callback only.
class Collision2D {
 public:
  Collider2D* collider = nullptr;     // the other collider
  Rigidbody2D* rigidbody = nullptr;   // its body, null when it is static
  Collider2D* ownCollider = nullptr;  // the receiving object's collider that touched it
  Rigidbody2D* ownRigidbody = nullptr;
  Vec2 otherVelocity;  // the other body's linear velocity after the step
  // The other body's velocity minus the own one. On enter it is the velocity of approach at the
  // moment of impact (before the step resolved it); on stay and exit the one after the step.
  Vec2 relativeVelocity;

  // The current contact points of this pair (none on exit); returns their count.
  int getContacts(std::vector<ContactPoint2D>& out) const;
  std::vector<ContactPoint2D> contacts() const {
    std::vector<ContactPoint2D> v;
    getContacts(v);
    return v;
  }
};

// Mix this into a component to receive the contact callbacks of colliders on its scene object
// (and of the colliders attached to a body on its object). They run after each physics step, in
// a fixed order: by pair of colliders (the older collider first, by when each was first
// active), the older collider's receivers before the newer one's, components in their order on
// the object. Only enabled components on active objects hear them. Stay callbacks pause while
// both bodies of a pair sleep. Callbacks may move, switch off or destroy anything: destruction
// waits for the end of the frame, so an object destroyed by a callback still takes part in the
// rest of that step's callbacks and in none after (nobody hears an exit that names it); a
// collider switched off by a callback gets no more enter or stay callbacks in that step, and its
// exits in the next. A side that never heard a pair's enter does not hear its exit.
class ContactListener2D {
 public:
  virtual ~ContactListener2D() = default;
  virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void onTriggerStay2D(Collider2D& /*other*/) {}
  virtual void onTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace eng
