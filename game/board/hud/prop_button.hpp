#pragma once
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"

namespace eng {
class GameObject;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

// A prop button that shows its count, or the advertisement badge when no prop is left.
class PropButton final : public fw::Behaviour {
 public:
  eng::Handle<eng::ui::Label> m_Number;
  eng::Handle<eng::ui::Image> m_ad;
  eng::Handle<eng::GameObject> m_NumberContainer;  // optional

  // Writes the count; the count shows while it is above 0, the badge exactly when it is 0.
  void Show(int number);
};

}  // namespace game
