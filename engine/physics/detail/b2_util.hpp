#pragma once
// Private to engine/physics: small conversions and helpers between the engine's types and Box2D's.
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace eng::physics_detail {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;
// Below this a circle is not worth a shape (and Box2D's mass and contact maths degrade).
constexpr float kMinRadius = b2_linearSlop;
// The longest query distance; Box2D's tree needs a finite segment.
constexpr float kMaxQueryDistance = 1e6f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline b2BodyType toB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

inline bool sameMatrix(const Affine2& a, const Affine2& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

inline Affine2 scaleMatrix(Vec3 s) { return {s.x, 0, 0, s.y, 0, 0}; }

inline b2Vec2 shapeCenter(const b2Shape& s) {
  switch (s.GetType()) {
    case b2Shape::e_circle:
      return static_cast<const b2CircleShape&>(s).m_p;
    case b2Shape::e_polygon:
      return static_cast<const b2PolygonShape&>(s).m_centroid;
    case b2Shape::e_edge: {
      auto& e = static_cast<const b2EdgeShape&>(s);
      return 0.5f * (e.m_vertex1 + e.m_vertex2);
    }
    default:
      return {0, 0};
  }
}

inline b2AABB shapeBounds(const b2Shape& s, const b2Transform& xf) {
  b2AABB box;
  s.ComputeAABB(&box, xf, 0);
  return box;
}

inline b2AABB unite(const b2AABB& a, const b2AABB& b) {
  b2AABB r;
  r.Combine(a, b);
  return r;
}

// Collects the fixtures whose broad-phase boxes overlap a box.
struct FixtureCollector final : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

inline bool acceptsState(const ContactFilter2D& filter, const ColliderState* cs) {
  return cs && cs->owner && cs->live && filter.accepts(*cs->owner);
}

}  // namespace eng::physics_detail
