#pragma once
#include <algorithm>

#include "engine/core/math.hpp"

namespace game {

// A point on a throw's arc from start to end at time t (0 to 1), `height` above the straight line
// at its middle. Across it moves linearly with t clamped to 0..1; the arc itself uses t as given.
struct ParabolaHelper {
  static eng::Vec3 Parabola(eng::Vec3 start, eng::Vec3 end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    const float arc = 4 * height * (t - t * t);
    return {start.x + (end.x - start.x) * c, arc + start.y + (end.y - start.y) * c, start.z + (end.z - start.z) * c};
  }
  static eng::Vec2 Parabola(eng::Vec2 start, eng::Vec2 end, float height, float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    const float arc = 4 * height * (t - t * t);
    return {start.x + (end.x - start.x) * c, arc + start.y + (end.y - start.y) * c};
  }
};

}  // namespace game
