#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

// A progress bar: a filled image, and optionally its "current/maximum" text.
class XProg final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> ImgFill;
  eng::Handle<eng::ui::Label> TxtProg;

  void SetProg(float current, float maximum);
  void HideTxtProg();
};

// A labelled button part: its "icon" image, its "title" label and its button's click.
class XLabel final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> Icon;
  eng::Handle<eng::ui::Label> Title;
  bool Active() const;
  void SetActive(bool on);

 protected:
  void awake() override;
};

}  // namespace game
