/*
 * Hides the logo that registered itself on waking, or does nothing without one.
 */
#include "game/shell/boot/ui_logo.hpp"

#include "engine/core/game_object.hpp"

namespace game {

eng::Handle<UILogo> UILogo::instance_;

void UILogo::Hide() {
  if (auto* logo = instance_.get()) logo->gameObject().setActive(false);
}

}  // namespace game
