/*
 * Breaks boxes and box casts into single segments, each passed through DrawLine() to one
 * process-wide sink. A Box is rotated once, when it is built, and its corners are then read as
 * origin plus offset. The cast helpers place boxes by moving the centre along a normalized
 * direction, so distances are in world units whatever the direction's length.
 */
#include "game/services/debug/debug_draw.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace game {
namespace {

using eng::Vec3;

// Built on first use, so a sink can be set even during static initialisation.
Debug::LineSink& sink() {
  static Debug::LineSink s;
  return s;
}

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so a cast
// without direction ends where it starts.
Vec3 normalized(Vec3 v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 1e-5f ? v * (1.0f / length) : Vec3{};
}

}  // namespace

Vec3 Quaternion::rotate(Vec3 v) const {
  // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part.
  const Vec3 u{x, y, z};
  // For a quarter turn about z (w = z = 0.7071) and v = (1, 0, 0), t is (0, 1.414, 0); the sum is
  // (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) = (0, 1, 0). This holds only for a unit quaternion.
  const Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

void Debug::setLineSink(LineSink s) { sink() = std::move(s); }

void Debug::DrawLine(Vec3 from, Vec3 to, eng::Color color) {
  if (sink()) sink()(from, to, color);
}

// Front is the local -z side. With half extents (1, 2, 3) and no rotation, front top left is (-1,
// 2, -3) and the derived back bottom right is (1, -2, 3).
Debug::Box::Box(Vec3 o, Vec3 h, const Quaternion& q) : origin(o) {
  localFrontTopLeft = q.rotate({-h.x, h.y, -h.z});
  localFrontTopRight = q.rotate({h.x, h.y, -h.z});
  localFrontBottomLeft = q.rotate({-h.x, -h.y, -h.z});
  localFrontBottomRight = q.rotate({h.x, -h.y, -h.z});
}

void Debug::DrawBox(Vec3 origin, Vec3 halfExtents, const Quaternion& orientation, eng::Color color) {
  DrawBox(Box(origin, halfExtents, orientation), color);
}

void Debug::DrawBox(const Box& b, eng::Color c) {
  // Front face, back face, then the four edges between them.
  DrawLine(b.frontTopLeft(), b.frontTopRight(), c);
  DrawLine(b.frontTopRight(), b.frontBottomRight(), c);
  DrawLine(b.frontBottomRight(), b.frontBottomLeft(), c);
  DrawLine(b.frontBottomLeft(), b.frontTopLeft(), c);
  DrawLine(b.backTopLeft(), b.backTopRight(), c);
  DrawLine(b.backTopRight(), b.backBottomRight(), c);
  DrawLine(b.backBottomRight(), b.backBottomLeft(), c);
  DrawLine(b.backBottomLeft(), b.backTopLeft(), c);
  DrawLine(b.frontTopLeft(), b.backTopLeft(), c);
  DrawLine(b.frontTopRight(), b.backTopRight(), c);
  DrawLine(b.frontBottomRight(), b.backBottomRight(), c);
  DrawLine(b.frontBottomLeft(), b.backBottomLeft(), c);
}

void Debug::DrawBoxCastBox(Vec3 origin, Vec3 halfExtents, const Quaternion& orientation, Vec3 direction,
                           float distance, eng::Color color) {
  const Box start(origin, halfExtents, orientation);
  // Direction (0, 0, 5) with distance 2 moves the box 2 along z, not 10.
  const Box end(origin + normalized(direction) * distance, halfExtents, orientation);
  DrawBox(start, color);
  DrawBox(end, color);
  const std::array<std::pair<Vec3, Vec3>, 8> joins = {{
      {start.frontTopLeft(), end.frontTopLeft()},
      {start.frontTopRight(), end.frontTopRight()},
      {start.frontBottomLeft(), end.frontBottomLeft()},
      {start.frontBottomRight(), end.frontBottomRight()},
      {start.backTopLeft(), end.backTopLeft()},
      {start.backTopRight(), end.backTopRight()},
      {start.backBottomLeft(), end.backBottomLeft()},
      {start.backBottomRight(), end.backBottomRight()},
  }};
  for (const auto& [a, b] : joins) DrawLine(a, b, color);
}

void Debug::DrawBoxCastOnHit(Vec3 origin, Vec3 halfExtents, const Quaternion& orientation, Vec3 direction,
                             float hitDistance, eng::Color color) {
  DrawBox(CastCenterOnCollision(origin, direction, hitDistance), halfExtents, orientation, color);
}

// The hit distance is the path travelled by the box's centre, not the distance to the contact
// point.
Vec3 Debug::CastCenterOnCollision(Vec3 origin, Vec3 direction, float hitDistance) {
  return origin + normalized(direction) * hitDistance;
}

// Turning (2, 0, 0) a quarter about z around (1, 0, 0) rotates the offset (1, 0, 0) to (0, 1, 0),
// giving (1, 1, 0).
Vec3 Debug::RotatePointAroundPivot(Vec3 point, Vec3 pivot, const Quaternion& rotation) {
  return pivot + rotation.rotate(point - pivot);
}

}  // namespace game
