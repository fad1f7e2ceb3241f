#pragma once
#include "engine/ui/rect_transform.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

// The number widgets drawn like the game's other screens: discs for balls, deep rounded rows.
eng::GameObject* buildLottoBall(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, bool tappable);
// A row of 900 x 120 units: "Line n:", five balls, the lucky ball and "x1".
eng::GameObject* buildLottoGroup(eng::Transform* parent, const char* name, const eng::ui::RectDef& def);
// Five big balls and the lucky ball, 900 x 170 units.
eng::GameObject* buildYourGroup(eng::Transform* parent, const char* name, const eng::ui::RectDef& def);

}  // namespace game
