#pragma once
#include <functional>

#include "engine/core/math.hpp"

namespace game {

// A rotation in three dimensions (unit quaternion); the identity by default.
struct Quaternion {
  float w = 1, x = 0, y = 0, z = 0;
  eng::Vec3 rotate(eng::Vec3 v) const;
};

// Boxes and box casts drawn with debug lines, for looking at casts while developing. The lines go
// to the sink when one is set (a developer's overlay, a test) and nowhere in a player's build.
class Debug {
 public:
  using LineSink = std::function<void(eng::Vec3 from, eng::Vec3 to, eng::Color color)>;
  static void setLineSink(LineSink sink);
  static void DrawLine(eng::Vec3 from, eng::Vec3 to, eng::Color color);

  // An origin and four local front corners; each back corner is the negation of the diagonally
  // opposite front corner.
  struct Box {
    eng::Vec3 origin{};
    eng::Vec3 localFrontTopLeft{}, localFrontTopRight{}, localFrontBottomLeft{}, localFrontBottomRight{};

    Box() = default;
    Box(eng::Vec3 origin, eng::Vec3 halfExtents, const Quaternion& orientation = {});

    eng::Vec3 localBackTopLeft() const { return localFrontBottomRight * -1.0f; }
    eng::Vec3 localBackTopRight() const { return localFrontBottomLeft * -1.0f; }
    eng::Vec3 localBackBottomLeft() const { return localFrontTopRight * -1.0f; }
    eng::Vec3 localBackBottomRight() const { return localFrontTopLeft * -1.0f; }

    eng::Vec3 frontTopLeft() const { return origin + localFrontTopLeft; }
    eng::Vec3 frontTopRight() const { return origin + localFrontTopRight; }
    eng::Vec3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
    eng::Vec3 frontBottomRight() const { return origin + localFrontBottomRight; }
    eng::Vec3 backTopLeft() const { return origin + localBackTopLeft(); }
    eng::Vec3 backTopRight() const { return origin + localBackTopRight(); }
    eng::Vec3 backBottomLeft() const { return origin + localBackBottomLeft(); }
    eng::Vec3 backBottomRight() const { return origin + localBackBottomRight(); }
  };

  static void DrawBox(eng::Vec3 origin, eng::Vec3 halfExtents, const Quaternion& orientation, eng::Color color);
  static void DrawBox(const Box& box, eng::Color color);
  // The box at the origin, the box moved along the direction by the distance, and the eight lines
  // between their matching corners.
  static void DrawBoxCastBox(eng::Vec3 origin, eng::Vec3 halfExtents, const Quaternion& orientation,
                             eng::Vec3 direction, float distance, eng::Color color);
  static void DrawBoxCastOnHit(eng::Vec3 origin, eng::Vec3 halfExtents, const Quaternion& orientation,
                               eng::Vec3 direction, float hitDistance, eng::Color color);
  static eng::Vec3 CastCenterOnCollision(eng::Vec3 origin, eng::Vec3 direction, float hitDistance);
  static eng::Vec3 RotatePointAroundPivot(eng::Vec3 point, eng::Vec3 pivot, const Quaternion& rotation);
};

}  // namespace game
