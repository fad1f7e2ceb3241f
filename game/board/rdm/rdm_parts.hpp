#pragma once
// Small lookups shared by the reward bar and the gift screens: a service of the running core and
// the parts of a template found by their path.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "framework/core/core.hpp"
#include "game/services/core/service_lookup.hpp"

namespace game::rdm_parts {

using lookup::service;

inline eng::GameObject* object(eng::Transform& root, const std::string& path) {
  eng::Transform* t = root.find(path);
  return t ? &t->gameObject() : nullptr;
}

template <class T>
T* part(eng::Transform& root, const std::string& path) {
  auto* o = object(root, path);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace game::rdm_parts
