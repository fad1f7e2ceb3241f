#pragma once
#include <array>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

// One number ball of the lottery screens. Its backgrounds: 0 empty or not chosen, 1 a chosen or
// matched normal number, 2 a chosen or matched lucky number.
class LottoBall final : public eng::Component {
 public:
  std::array<eng::Color, 3> sprites{eng::Color::rgba8(0xE4, 0xE1, 0xF0), eng::Color::rgba8(0xFF, 0xC8, 0x2E),
                                    eng::Color::rgba8(0xF0, 0x3E, 0x4E)};
  eng::Handle<eng::ui::Image> Bg;
  eng::Handle<eng::ui::Label> Number;
  eng::Handle<eng::GameObject> QuestionIcon;  // on an empty normal ball
  eng::Handle<eng::GameObject> ColorIcon;     // on an empty lucky ball
  int number = -1;
  std::function<void(int)> OnLottoClickAction;

  void Show(int n, bool lucky);
  void Show(int n, int background, bool lucky);
  void SetRaycastTarget(bool on);
  int background() const { return background_; }
  bool raycastTarget() const;

 protected:
  void awake() override;

 private:
  void icons(int n, bool lucky);
  int background_ = 0;
  eng::Handle<eng::ui::Button> button_;
  eng::Handle<eng::ui::Image> image_;
};

}  // namespace game
