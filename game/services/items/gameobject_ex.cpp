/*
 * Fits a parent's list of children to a wanted item count, building from the template only where
 * no child exists yet.
 */
#include "game/services/items/gameobject_ex.hpp"

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void Gameobject_Ex::MakeItems(eng::Transform& parent, const fw::TemplateBuilder& item, int count) {
  eng::Engine& engine = parent.gameObject().engine();
  for (int i = 0; i < count; ++i) {
    eng::GameObject* child = nullptr;
    if (static_cast<std::size_t>(i) < parent.childCount()) {
      child = &parent.child(static_cast<std::size_t>(i))->gameObject();
    } else {
      // The template is needed only when children run out, so an empty one is accepted while
      // enough exist.
      if (!item) throw std::invalid_argument("MakeItems: no item template to copy");
      child = item(engine, &parent);
      if (!child) throw std::runtime_error("MakeItems: the item template made nothing");
    }
    child->setActive(true);
  }
  // With 5 children and a count of 3, children 3 and 4 are hidden. A negative count starts at 0
  // and hides them all, where a plain cast would give a huge index.
  for (std::size_t i = count < 0 ? 0 : static_cast<std::size_t>(count); i < parent.childCount(); ++i)
    parent.child(i)->gameObject().setActive(false);
}

void Gameobject_Ex::MakeItems(eng::GameObject& parent, const fw::TemplateBuilder& item, int count) {
  MakeItems(parent.transform(), item, count);
}

}  // namespace game
