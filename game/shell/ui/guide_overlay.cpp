/*
 * Assembles the guide's objects under a page and hands them to the GuideMask through its public
 * handles. It calls neither Init nor Play, so the button has no listener until the screen starts
 * the guide.
 */
#include "game/shell/ui/guide_overlay.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game::ui_build {

void guideOverlay(eng::Transform* page) {
  using ui_build::kCentre;
  auto* maskObj = object(page, "Guide", eng::ui::RectDef::stretch());
  // GuideMask::Init finds this child by its name, so the two strings must stay the same.
  object(&maskObj->transform(), "TargetArea", {});
  auto* info = object(&maskObj->transform(), "Info", at(kCentre, {}, {760, 240}));
  panel(*info, palette::kCream, 40, 10)->setRaycastTarget(false);
  auto* text = label(&info->transform(), "Text", at(kCentre, {}, {720, 220}), {.text = "", .size = 36, .color = palette::kInk});
  text->setWrap(true);
  auto* hand = icon(&maskObj->transform(), "Hand", Icon::Play, {120, 120}, {}, palette::kGold);
  auto* btnObj = object(page, "GuideButton", at(kCentre, {}, {200, 120}));
  // An image with zero alpha keeps the button unseen while giving it a graphic to be pressed on.
  btnObj->addComponent<eng::ui::Image>()->setColor({1, 1, 1, 0});
  auto* btn = btnObj->addComponent<eng::ui::Button>();
  auto* mask = maskObj->addComponent<GuideMask>();
  mask->setColor({0, 0, 0, 0.6f});
  mask->TargetButton = btn;
  mask->GuideText = text;
  mask->GuideInfo = info;
  mask->GuideHand = hand;
  btnObj->setActive(false);
  maskObj->setActive(false);
}

}  // namespace game::ui_build
