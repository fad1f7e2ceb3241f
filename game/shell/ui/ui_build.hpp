#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "framework/core/behaviour.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/shell/ui/hud_art.hpp"

namespace eng {
class Engine;
class GameObject;
class Transform;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

// Pieces the screens' templates are laid out from. Rectangles are in units of the 1080 x 1920
// reference canvas.
namespace ui_build {

// The anchors the screens place most by: the middle of the parent's top edge, and its centre.
inline constexpr eng::Vec2 kTop{0.5f, 1};
inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};

eng::ui::RectDef at(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot = {0.5f, 0.5f});
eng::GameObject* object(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def);
// A rounded panel in a colour.
eng::ui::Image* panel(eng::GameObject& obj, eng::Color color, float radius = 40, float shadow = 0);
eng::ui::Image* disc(eng::GameObject& obj, eng::Color color);
eng::ui::Image* icon(eng::Transform* parent, const std::string& name, Icon which, eng::Vec2 size,
                     eng::Vec2 position = {}, eng::Color tint = eng::Color::white());

struct LabelDef {
  std::string text;
  float size = 48;
  eng::Color color = palette::kInk;
  eng::TextAlign align = eng::TextAlign::Center;
  bool bold = true;
  float outline = 0;
  eng::Color outlineColor = palette::kInk;
  bool wrap = false;  // breaks lines at spaces to the rectangle's width
  // Every label fits its rectangle: a text that would run past it shrinks, down to this share of
  // its size.
  float fitShare = 0.4f;
};
eng::ui::Label* label(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def, const LabelDef& l);

// A pressable rounded button: an image, the engine button with pressed and disabled tints, the
// scale press, and the greyscale effect that CompEx switches.
eng::GameObject* button(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def, eng::Color color,
                        float radius = 40);
// A square button with rounded corners drawn whole (it pulses and presses without seams).
eng::GameObject* squareButton(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def,
                              eng::Color color, float radius = 40);
// A round button.
eng::GameObject* roundButton(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def,
                             eng::Color color);
// A full-screen dim behind a dialog that swallows presses.
eng::GameObject* dim(eng::Transform* parent, eng::Color color = palette::kDim);

// A dialog: the dim, a centred panel "Panel" and its deep-coloured head "Head" with the title.
struct DialogDef {
  eng::Vec2 size;
  std::string title;
  eng::Color titleColor = palette::kGold;
  float titleSize = 72;
  float offsetY = 0;  // the panel's centre above the page's
  float headHeight = 150;
  float titleWidth = 0;  // 0: the title spans the head; else it is kept this wide, clear of its ends
  const char* titleName = "Title";
};
eng::GameObject* dialog(eng::Transform* page, const DialogDef& d);

// A wide button with an icon at its left and a word beside it, laid from the top of its parent.
struct WideButtonStyle {
  float iconSize = 96;
  float iconInset = 90;  // the icon's centre from the button's left edge
  float wordSize = 60;
  const char* wordName = "Text";
};
eng::GameObject* wideButton(eng::Transform* parent, const char* name, float y, eng::Color color, Icon which,
                            const char* word, eng::Vec2 size = {640, 150}, const WideButtonStyle& style = {});

}  // namespace ui_build

// Puts a panel's behaviour on its page when the panel was opened without one (screens opened by
// name only). The kit attaches the opener's behaviour first, so one given by the opener wins.
class PanelBinder final : public eng::Component {
 public:
  using Factory = std::function<std::unique_ptr<fw::Behaviour>()>;
  explicit PanelBinder(Factory f) : factory_(std::move(f)) {}
  void bindNow();

 protected:
  void start() override { bindNow(); }

 private:
  Factory factory_;
};

// A page named after its panel class, covering the screen, on the given sorting layer, that binds
// T when opened bare.
template <class T>
eng::GameObject* panelPage(eng::Engine& e, eng::Transform* parent, int sortingLayer = 0) {
  auto* page = e.createObject(T::kClassName, parent);
  eng::ui::rectOf(*page).set(eng::ui::RectDef::stretch());
  if (sortingLayer) page->template addComponent<fw::PanelSettings>(sortingLayer);
  page->template addComponent<PanelBinder>([] { return std::make_unique<T>(); });
  return page;
}

}  // namespace game
