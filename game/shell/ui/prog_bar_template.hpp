#pragma once
#include <string>

namespace eng {
class Transform;
}

namespace game {
class XProg;

namespace ui_build {

// The popups' wide progress bar, 700 x 60, laid from the top of its parent: a deep track, a green
// horizontal fill "Fill" starting empty, and its "TxtProg" text over both.
XProg* progBar(eng::Transform* parent, const std::string& name, float y, const std::string& text, float textSize);

}  // namespace ui_build
}  // namespace game
