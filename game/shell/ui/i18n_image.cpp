/*
 * Finds the image before running the base hook, because that hook ends in a refresh, which already
 * sets the region's sprite through OnRefreshValue.
 */
#include "game/shell/ui/i18n_image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "game/shell/sprite/spr_con.hpp"

namespace game {

void I18NImage::Awake() {
  Image = gameObject().getComponent<eng::ui::Image>();
  I18NLayout::Awake();
}

void I18NImage::OnRefreshValue() {
  auto* img = Image.get();
  if (!img || !Theme) return;
  img->setSprite(Theme->GetSpriteByKey(I18NKey, CurrentRegionName));
  if (IsAutoSize) img->setNativeSize();
}

}  // namespace game
