/*
 * Puts the panel, the click and the press effects on one object, with the word as a child
 * stretched over it.
 */
#include "game/shell/ui/quiet_button.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/label.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game::ui_build {

eng::GameObject* quietButton(eng::Transform* parent, const std::string& name, float y, const std::string& word,
                             eng::Vec2 size, const QuietButtonStyle& style) {
  using ui_build::kTop;
  auto* b = object(parent, name, at(kTop, {0, y}, size, kTop));
  panel(*b, eng::Color{1, 1, 1, 0.12f}, 44);
  label(&b->transform(), "Text", eng::ui::RectDef::stretch(), {.text = word, .size = style.wordSize, .color = palette::kCreamDeep});
  // The group goes on the button itself, so that a fade takes the word along with the panel.
  if (style.fades) b->addComponent<eng::ui::CanvasGroup>();
  auto* button = b->addComponent<eng::ui::Button>();
  eng::ui::StateColors c;
  c.pressed = {0.8f, 0.8f, 0.8f, 1};
  // A white tint leaves the colour as it is: a disabled button looks like an idle one.
  c.disabled = eng::Color::white();
  button->setColors(c);
  b->addComponent<XScaleButton>()->ScaleDown = 0.94f;
  return b;
}

}  // namespace game::ui_build
