/*
 * Builds the dialog, ball face and progress bar that the activity screens share. Each function
 * creates its objects under the given parent and returns the part a caller goes on to use: the
 * panel for further children, or the image whose sprite or fill amount changes later. Nothing is
 * kept between calls apart from the ball atlas, which BallFaces holds.
 */
#include "game/board/ui/activity_art.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_effect.hpp"
#include "game/board/sprite/ball_faces.hpp"

namespace game::activity_art {

using namespace ui_build;
using eng::Vec2;

eng::GameObject* dialog(eng::Transform* page, Vec2 size, const char* title, const char* closeName) {
  // Qualified, since a plain "dialog" would find this function instead of the one in ui_build.
  auto* p = ui_build::dialog(page, {.size = size, .title = title});
  auto* close = roundButton(&p->transform(), closeName, at({1, 1}, {-20, -20}, {120, 120}), palette::kRed);
  label(&close->transform(), "X", eng::ui::RectDef::stretch(),
        {.text = "✕", .size = 64, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.3f}});
  return p;
}

eng::ui::Image* face(eng::Transform* parent, const char* name, const char* sprite, Vec2 size, Vec2 position) {
  auto* f = object(parent, name, at({0.5f, 0.5f}, position, size));
  auto* img = f->addComponent<eng::ui::Image>();
  // The first face painted in a run also paints the whole ball atlas.
  img->setSprite(BallFaces::Atlas()->getSprite(sprite));
  img->setRaycastTarget(false);
  f->addComponent<eng::ui::UIEffect>();  // greyed with its holder
  return img;
}

eng::ui::Image* bar(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color fill,
                    bool text) {
  auto* b = object(parent, name, def);
  // The corner radius comes from def's height, so def needs a real size and not just stretched
  // anchors.
  panel(*b, eng::Color{0, 0, 0, 0.35f}, def.size.y / 2)->setRaycastTarget(false);
  auto* f = object(&b->transform(), "Fill", eng::ui::RectDef::stretch());
  auto& r = eng::ui::rectOf(*f);
  r.setOffsetMin({6, 6});
  r.setOffsetMax({-6, -6});
  auto* img = f->addComponent<eng::ui::Image>();
  // Sized to the area left by the 6 pixel inset: a bar of 700 by 44 gets a fill 688 wide with a
  // corner radius of 16.
  img->setSprite(roundedSquare(static_cast<int>(def.size.x - 12), (def.size.y - 12) / 2, 0));
  // The fill amount shows only on an image of the Filled type; it starts empty and the caller
  // raises it.
  img->setType(eng::ui::Image::Type::Filled);
  img->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
  img->setFillAmount(0);
  img->setColor(fill);
  img->setRaycastTarget(false);
  if (text)
    label(&b->transform(), "TxtProg", eng::ui::RectDef::stretch(),
          {.text = "", .size = def.size.y * 0.62f, .color = eng::Color::white(), .outline = 3,
           .outlineColor = palette::kPanelDeep});
  return img;
}

}  // namespace game::activity_art
