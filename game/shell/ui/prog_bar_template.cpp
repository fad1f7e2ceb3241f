/*
 * Builds a progress bar from a dark panel, a horizontally filled image and a stretched label, then
 * adds an XProg that refers to the fill and the text. The caller gets that XProg to drive the bar.
 */
#include "game/shell/ui/prog_bar_template.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game::ui_build {

XProg* progBar(eng::Transform* parent, const std::string& name, float y, const std::string& text, float textSize) {
  using ui_build::kTop;
  using ui_build::kCentre;
  auto* bar = object(parent, name, at(kTop, {0, y}, {700, 60}, kTop));
  panel(*bar, palette::kPanelDeep, 30)->setRaycastTarget(false);
  // Eight units smaller than the 700 by 60 bar on every side, which leaves the panel visible as a
  // rim.
  auto* fill = object(&bar->transform(), "Fill", at(kCentre, {0, 0}, {684, 44}));
  auto* fillImg = fill->addComponent<eng::ui::Image>();
  fillImg->setSprite(roundedSquare(684, 22, 0));
  fillImg->setType(eng::ui::Image::Type::Filled);
  fillImg->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
  // Starts empty, so nothing green shows until progress is set.
  fillImg->setFillAmount(0);
  fillImg->setColor(palette::kGreen);
  fillImg->setRaycastTarget(false);
  auto* txt = label(&bar->transform(), "TxtProg", eng::ui::RectDef::stretch(),
                    {.text = text, .size = textSize, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
  auto* prog = bar->addComponent<XProg>();
  prog->ImgFill = fillImg;
  prog->TxtProg = txt;
  return prog;
}

}  // namespace game::ui_build
