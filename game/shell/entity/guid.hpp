#pragma once
#include <string>

#include "engine/core/random.hpp"

namespace game {

// A random (version 4) GUID as 32 lower-case hexadecimal digits in groups of 8-4-4-4-12 joined by
// hyphens: "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
std::string NewGuid(eng::Random& random);
// From the engine's random source, so that a seeded run repeats; from the system's random
// device when no engine is running.
std::string NewGuid();

}  // namespace game
