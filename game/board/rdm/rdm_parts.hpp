#pragma once
// Small lookups shared by the reward bar and the gift screens: a service of the running core and
// the parts of a template found by their path.
#include <string>

#include "engine/core/transform.hpp"
#include "framework/core/core.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game::rdm_parts {

using lookup::service;

inline eng::GameObject* object(eng::Transform& root, const std::string& path) {
  return screen_parts::objectAt(root, path);
}

template <class T>
T* part(eng::Transform& root, const std::string& path) {
  return screen_parts::partAt<T>(root, path);
}

}  // namespace game::rdm_parts
