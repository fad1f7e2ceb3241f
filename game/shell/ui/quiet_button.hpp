#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game::ui_build {

struct QuietButtonStyle {
  float wordSize = 46;
  // A CanvasGroup on the button, for screens that fade it in.
  bool fades = false;
};

// A quiet text button under a screen's main one: a faint panel with its word "Text", pressed
// darker, laid from the top of its parent.
eng::GameObject* quietButton(eng::Transform* parent, const std::string& name, float y, const std::string& word,
                             eng::Vec2 size = {500, 110}, const QuietButtonStyle& style = {});

}  // namespace game::ui_build
