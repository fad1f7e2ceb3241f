/*
 * Draws one cell of the kinds strip and turns its press into an EventShopClick. OnRenderItem
 * stores the index that Sel later sends, so a reused cell reports the item it shows now.
 */
#include "game/economy/diamond/item_shop_d_kind.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "framework/core/core.hpp"
#include "game/economy/diamond/event_shop_click.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/sprite/i_atlas.hpp"

namespace game {

void ItemShopDKind::awake() {
  if (auto* core = fw::Core::main()) _atlas = core->container().tryResolve<IAtlas>();
  if (bound_) return;
  bound_ = true;
  if (auto* b = BtnItem.get()) b->onClick().add([this] { Sel(true); });
}

void ItemShopDKind::OnRenderItem(int idx) {
  Idx = idx;
  gameObject().setName(std::to_string(idx));
  auto* icon = ImgIcon.get();
  if (!icon) return;
  auto c = icon->color();
  if (idx >= 1 && idx <= kKinds) {
    // Sprite names count from 0 and items from 1: item 3 shows "title2".
    if (_atlas) icon->setSprite(_atlas->GetSprOfShop("title" + std::to_string(idx - 1)));
    c.a = 1;
  } else {
    // A spacer is only made transparent; its object stays active.
    c.a = 0;
  }
  icon->setColor(c);
}

void ItemShopDKind::Sel(bool click) {
  EventShopClick e;
  e.DataIndex = Idx;
  e.IsKindItemClick = click;
  KorvexEx::Call(e);
}

}  // namespace game
