/*
 * Builds screen parts from small steps: `at` describes a rectangle, `object` creates a child with
 * it, and the other helpers add images, labels or buttons to that child. The button shapes differ
 * in their picture and share `finishButton` for their behaviour, while `dialog` and `wideButton`
 * are put together from the smaller helpers. Children are added back to front, since later
 * siblings draw over earlier ones. Apart from the layout, `PanelBinder` gives a page's host a
 * behaviour from its factory if the host has none yet.
 */
#include "game/shell/ui/ui_build.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_effect.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

namespace ui_build {

// Both anchors are one point, so the size does not follow the parent's, and the position runs from
// that point to the pivot. With `kTop` as anchor and pivot, a y of -24 puts the top edge 24 below
// the parent's top.
eng::ui::RectDef at(eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot) {
  eng::ui::RectDef d;
  d.anchorMin = d.anchorMax = anchor;
  d.position = position;
  d.size = size;
  d.pivot = pivot;
  return d;
}

eng::GameObject* object(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def) {
  return eng::ui::createObject(eng::Engine::get(), name, parent, def);
}

eng::ui::Image* panel(eng::GameObject& obj, eng::Color color, float radius, float shadow) {
  auto* img = obj.addComponent<eng::ui::Image>();
  img->setSprite(roundedShape(radius, shadow));
  // Sliced, so that the rounded corners are not stretched with the rectangle.
  img->setType(eng::ui::Image::Type::Sliced);
  img->setColor(color);
  return img;
}

eng::ui::Image* disc(eng::GameObject& obj, eng::Color color) {
  auto* img = obj.addComponent<eng::ui::Image>();
  img->setSprite(discSprite());
  img->setColor(color);
  return img;
}

eng::ui::Image* icon(eng::Transform* parent, const std::string& name, Icon which, eng::Vec2 size, eng::Vec2 position,
                     eng::Color tint) {
  auto* obj = object(parent, name, at({0.5f, 0.5f}, position, size));
  auto* img = obj->addComponent<eng::ui::Image>();
  img->setSprite(iconSprite(which));
  img->setColor(tint);
  // An icon often lies on a button: it must not take the press meant for the image below it.
  img->setRaycastTarget(false);
  obj->addComponent<eng::ui::UIEffect>();
  return img;
}

eng::ui::Label* label(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def, const LabelDef& l) {
  auto* obj = object(parent, name, def);
  auto* lab = obj->addComponent<eng::ui::Label>();
  lab->setText(l.text);
  lab->setFontSize(l.size);
  lab->setColor(l.color);
  lab->setAlignment(l.align);
  lab->setVerticalAlignment(eng::ui::VerticalAlign::Middle);
  lab->setFontWeight(l.bold ? eng::FontWeight::Bold : eng::FontWeight::Regular);
  lab->setWrap(l.wrap);
  // The smallest size the text may shrink to: 48 with a share of 0.4 gives 19.2.
  lab->setBestFit(l.size * l.fitShare);
  lab->setRaycastTarget(false);
  if (l.outline > 0) lab->setOutline(l.outline, l.outlineColor);
  return lab;
}

namespace {
// The last step of each button shape, run once its picture is there. The tints keep alpha at 1, so
// a pressed button darkens without turning see-through.
eng::GameObject* finishButton(eng::GameObject* obj) {
  obj->addComponent<eng::ui::UIEffect>();
  auto* b = obj->addComponent<eng::ui::Button>();
  eng::ui::StateColors c;
  c.pressed = {0.86f, 0.86f, 0.86f, 1};
  c.disabled = {0.9f, 0.9f, 0.9f, 1};
  b->setColors(c);
  obj->addComponent<XScaleButton>()->ScaleDown = 0.92f;
  return obj;
}
}  // namespace

eng::GameObject* button(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def, eng::Color color,
                        float radius) {
  auto* obj = object(parent, name, def);
  panel(*obj, color, radius, 10);
  return finishButton(obj);
}

eng::GameObject* squareButton(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def,
                              eng::Color color, float radius) {
  auto* obj = object(parent, name, def);
  constexpr float kShadow = 10;
  // The picture's shadow margin lies outside the rectangle, so the button's face fills it.
  auto* face = obj->addComponent<eng::ui::Image>();
  // Draws nothing but still takes the presses, so that these count inside the rectangle and not on
  // the shadow around it.
  face->setColor({0, 0, 0, 0});
  auto* pic = object(&obj->transform(), "face", eng::ui::RectDef::stretch());
  auto& r = eng::ui::rectOf(*pic);
  // Grows the picture by the shadow on each side: a 200 wide button gets a 220 wide picture, whose
  // face is 200 again.
  r.setOffsetMin({-kShadow, -kShadow});
  r.setOffsetMax({kShadow, kShadow});
  auto* img = pic->addComponent<eng::ui::Image>();
  // The side is read from the width alone, as a whole number, so the definition must carry a real
  // size with equal width and height.
  img->setSprite(roundedSquare(static_cast<int>(def.size.x), radius, kShadow));
  img->setColor(color);
  img->setRaycastTarget(false);
  pic->addComponent<eng::ui::UIEffect>();
  pic->transform().setSiblingIndex(0);
  auto* b = finishButton(obj);
  // The tints must go to the visible picture: on the transparent image they would not show.
  b->getComponent<eng::ui::Button>()->setTargetGraphic(img);
  return b;
}

eng::GameObject* roundButton(eng::Transform* parent, const std::string& name, const eng::ui::RectDef& def,
                             eng::Color color) {
  auto* obj = object(parent, name, def);
  disc(*obj, color);
  return finishButton(obj);
}

eng::GameObject* dim(eng::Transform* parent, eng::Color color) {
  auto* obj = object(parent, "Dim", eng::ui::RectDef::stretch());
  auto* img = obj->addComponent<eng::ui::Image>();
  img->setColor(color);
  return obj;
}

// The dim is made before the panel, so it lies behind it and covers the rest of the page. Further
// content belongs under the returned panel, not under the page.
eng::GameObject* dialog(eng::Transform* page, const DialogDef& d) {
  dim(page);
  auto* p = object(page, "Panel", at(kCentre, {0, d.offsetY}, d.size));
  panel(*p, palette::kPanel, 64, 18);
  // 48 narrower than the panel and 24 down, which leaves the same 24 at the top and both sides: a
  // 900 wide panel has an 852 wide head.
  auto* head = object(&p->transform(), "Head", at(kTop, {0, -24}, {d.size.x - 48, d.headHeight}, kTop));
  panel(*head, palette::kPanelDeep, 48)->setRaycastTarget(false);
  const eng::ui::RectDef titleRect =
      d.titleWidth > 0 ? at(kCentre, {0, 0}, {d.titleWidth, d.headHeight}) : eng::ui::RectDef::stretch();
  label(&head->transform(), d.titleName, titleRect,
        {.text = d.title, .size = d.titleSize, .color = d.titleColor, .outline = 4, .outlineColor = palette::kPanelDeep});
  return p;
}

eng::GameObject* wideButton(eng::Transform* parent, const char* name, float y, eng::Color color, Icon which,
                            const char* word, eng::Vec2 size, const WideButtonStyle& style) {
  auto* b = button(parent, name, at(kTop, {0, y}, size, kTop), color, 48);
  // The icon is anchored at the centre, so the inset is counted from minus half the width: 640 and
  // 90 give x = -230. A 96 wide icon then ends at -182, and the word's 440 wide rectangle, moved
  // 40 to the right, starts at -180.
  icon(&b->transform(), "icon", which, {style.iconSize, style.iconSize}, {-size.x / 2 + style.iconInset, 2});
  label(&b->transform(), style.wordName, at({0.5f, 0.5f}, {40, 0}, {size.x - 200, size.y}),
        {.text = word, .size = style.wordSize, .color = eng::Color::white(), .outline = 3,
         .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return b;
}

}  // namespace ui_build

// A host that already has a behaviour keeps it and the factory is not run, so a call ahead of
// `start` does not lead to a second behaviour.
void PanelBinder::bindNow() {
  auto* host = gameObject().getComponent<fw::BehaviourHost>();
  if (!host || host->behaviour() || !factory_) return;
  host->attach(factory_());
}

}  // namespace game
