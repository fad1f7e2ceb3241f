/*
 * Drives one gift box through its faces and states and passes its press on to a callback. The
 * owner fills it with Init, sets UnitId itself, then moves it with SetState, which turns the faces
 * or starts the flip. ShowAdMark reads both UnitId and State, so it has to come after them.
 */
#include "game/economy/gift/item_fly_gift_box.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/label.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

void ItemFlyGiftBox::start() {
  if (auto* b = BtnItem.get())
    b->OnClick().add([this] {
      if (auto cb = onClick_) cb(*this);
    });
}

void ItemFlyGiftBox::Init(const std::string& amount, const std::string& adId,
                          std::function<void(ItemFlyGiftBox&)> onClick) {
  if (auto* t = TxtNumber.get()) t->setText(amount);
  AdId = adId;
  onClick_ = std::move(onClick);
}

void ItemFlyGiftBox::faces(bool open) {
  if (auto* s = Sel.get()) s->setActive(open);
  if (auto* u = UnSel.get()) u->setActive(!open);
}

void ItemFlyGiftBox::SetState(EBoxState state) {
  State = state;
  // Each change of state drops the mark, so ShowAdMark must be called again after SetState.
  if (auto* a = ad.get()) a->setActive(false);
  switch (state) {
    case EBoxState::EResetToInit:
      faces(false);
      gameObject().setActive(true);
      break;
    case EBoxState::EPreview:
    case EBoxState::EHasClick:
      faces(true);
      break;
    case EBoxState::EToDefault:
      FlipToDefault();
      break;
  }
}

void ItemFlyGiftBox::FlipToDefault() {
  auto& t = transform();
  eng::Handle<eng::GameObject> self(&gameObject());
  auto flip = eng::tween::sequence();
  flip.append(eng::tween::scale(t, eng::Vec3{0, 0.5f, 1}, kFlipSeconds));
  // The faces swap while the width is 0, 0.4 seconds into the 0.8 of the whole flip, so the change
  // is not seen. The handle keeps a destroyed box from being touched.
  flip.appendCallback([this, self] {
    if (self) faces(false);
  });
  flip.append(eng::tween::scale(t, 1.0f, kFlipSeconds));
  flip.setTarget(gameObject());
}

void ItemFlyGiftBox::ShowAdMark() {
  // A refused box costs no advertisement, so it never shows the mark.
  if (auto* a = ad.get()) a->setActive(!Refused() && !Opened());
}

}  // namespace game
