/*
 * Turns one prop count into what the button displays, skipping each control whose handle yields
 * null.
 */
#include "game/board/hud/prop_button.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace game {

void PropButton::Show(int number) {
  const bool has = number > 0;
  if (auto* label = m_Number.get()) {
    label->setText(std::to_string(number));
    label->gameObject().setActive(has);
  }
  if (auto* container = m_NumberContainer.get()) container->setActive(has);
  // Tested against 0 rather than !has, so a negative number such as -1 hides the badge as well as
  // the count.
  if (auto* ad = m_ad.get()) ad->gameObject().setActive(number == 0);
}

}  // namespace game
