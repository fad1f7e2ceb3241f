#pragma once

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace eng

namespace game {

// Hides a control at once and fades it in after two seconds, taking presses only once it is
// fully shown: the free way past an advertisement offer appears after the offer has been seen.
// The fade belongs to `owner` and ends with it.
void RevealAfterDelay(eng::ui::CanvasGroup& group, eng::GameObject& owner);

}  // namespace game
