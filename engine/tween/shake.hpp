#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class Random;

struct ShakeDef {
  float strength = 1;     // units for positions, degrees for rotations
  int vibrato = 10;       // swings per second
  float randomness = 90;  // degrees of random turn between swings, 0 to 180
  bool fadeOut = true;    // the swings shrink to nothing
};

struct PunchDef {
  int vibrato = 10;      // swings per second
  float elasticity = 1;  // 0: swings only between the start and the punch; 1: as far the other way
};

namespace detail {
// Offsets in the x/y plane, the last one zero; drawn from the engine's random source.
std::vector<Vec3> shakeOffsets(Random& random, float duration, const ShakeDef& def);
// Angle offsets swinging to alternate sides, the last one zero.
std::vector<float> shakeAngles(Random& random, float duration, const ShakeDef& def);
std::vector<float> punchAngles(float degrees, float duration, const PunchDef& def);
}  // namespace detail

}  // namespace eng
