#pragma once
// The parts of a built screen found by their path below the screen's root. A screen that keeps a
// part past the frame it found it in holds it as a handle (`part`, `object`): a part destroyed
// since reads as none. A part used at once is taken as a pointer (`partAt`, `objectAt`).
#include <string_view>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

namespace game::screen_parts {

inline eng::GameObject* objectAt(eng::Transform& root, std::string_view path) {
  eng::Transform* t = root.find(path);
  return t ? &t->gameObject() : nullptr;
}

template <class T>
T* partAt(eng::Transform& root, std::string_view path) {
  auto* o = objectAt(root, path);
  return o ? o->getComponent<T>() : nullptr;
}

template <class T>
eng::Handle<T> part(eng::Transform& root, std::string_view path) {
  return eng::Handle<T>(partAt<T>(root, path));
}

inline eng::Handle<eng::GameObject> object(eng::Transform& root, std::string_view path) {
  return eng::Handle<eng::GameObject>(objectAt(root, path));
}

// Adds `fn` to the click of the button widget at `path` (any part with an `OnClick()` signal);
// a screen built without that button takes no click there.
template <class Button, class F>
void onClickAt(eng::Transform& root, std::string_view path, F&& fn) {
  if (auto* b = partAt<Button>(root, path)) b->OnClick().add(std::forward<F>(fn));
}

}  // namespace game::screen_parts
