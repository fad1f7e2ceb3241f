#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include "engine/ui/signal.hpp"

namespace eng::ui {
class Button;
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
  // The click event of its own button; none without a button (or once it is gone).
  eng::ui::Signal<>* onClick() const;
  bool Active() const;
  void SetActive(bool on);

 protected:
  void awake() override;

 private:
  eng::Handle<eng::ui::Button> button_;
};

}  // namespace game
