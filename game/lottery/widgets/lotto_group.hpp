#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/lottery/records/lotto_entity.hpp"

namespace eng::ui {
class Button;
class Image;
class Label;
}  // namespace eng::ui

namespace game {

class LottoBall;

// One group row: "Line n:", five normal balls, the lucky ball and the multiplier.
class LottoGroup final : public eng::Component {
 public:
  eng::Handle<eng::ui::Label> GroupName;
  std::array<eng::Handle<LottoBall>, 5> NormalBalls;
  eng::Handle<LottoBall> ColorBall;
  eng::Handle<eng::ui::Label> MultiText;
  eng::Handle<eng::ui::Image> SelectedImage;
  eng::Handle<eng::ui::Button> GroupButton;
  std::optional<UserLotto> group;  // the group shown, none for an empty row
  int Index = 0;
  std::function<void(int)> LottoGroupAction;

  void Show(const UserLotto* lotto, int index, int selectedIndex, bool showSelection);
  void SetSelectedImage(bool on);

 protected:
  // The template sets the parts after adding the component, so the button is hooked here.
  void start() override;
};

// The selected group, big, on the lottery and picking screens.
class YourGroup final : public eng::Component {
 public:
  std::array<eng::Handle<LottoBall>, 5> NormalBalls;
  eng::Handle<LottoBall> ColorBall;
  eng::Handle<eng::ui::Label> MultiText;  // written by no code
  std::optional<UserLotto> group;

  void Show(const UserLotto* lotto);
};

}  // namespace game
