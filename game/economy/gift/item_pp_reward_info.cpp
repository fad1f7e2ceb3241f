/*
 * Shows one gift cell and reports presses on it by index. Init stores who to call, start binds
 * both buttons to the same press(), and ShowInfo sets the two flags that decide whether a press
 * goes through. The cell decides nothing about payment: its owner calls ShowInfo again once a gift
 * is taken.
 */
#include "game/economy/gift/item_pp_reward_info.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ex/cs_ex.hpp"

namespace game {

void ItemPPRewardInfo::Init(int index, const std::string& eventName, std::function<void(int)> onClick) {
  index_ = index;
  eventName_ = eventName;
  onClick_ = std::move(onClick);
}

void ItemPPRewardInfo::start() {
  if (auto* b = go_GiftIconBg.get()) b->OnClick().add([this] { press(); });
  if (auto* b = go_GiftContainer.get()) b->OnClick().add([this] { press(); });
}

void ItemPPRewardInfo::press() {
  // A taken gift has paid, and a refused one has nothing to pay.
  if (taken_ || !enabled_) return;
  if (auto cb = onClick_) cb(index_);
}

void ItemPPRewardInfo::ShowInfo(const std::string& amount, bool taken, bool enabled) {
  taken_ = taken;
  enabled_ = enabled;
  if (auto* t = go_amount.get()) t->setText(enabled ? CsEx::CashSign() + amount : amount);
  // Both buttons get the same test that press() makes, so the look of the cell and its answer to a
  // press agree.
  if (auto* b = go_GiftContainer.get()) b->SetInteractable(enabled && !taken);
  if (auto* b = go_GiftIconBg.get()) b->SetInteractable(enabled && !taken);
  if (auto* m = GetRewarded.get()) m->setActive(taken);
}

void ItemPPRewardInfo::Preview(const std::string& text, bool animate) {
  if (auto* t = go_amount.get()) t->setText(text);
  auto* icon = go_GiftIconBg.get();
  if (!icon) return;
  auto& obj = icon->gameObject();
  if (!animate) {
    obj.transform().setLocalScale({0, 0, 1});
    obj.setActive(false);
    return;
  }
  eng::Handle<eng::GameObject> h(&obj);
  auto s = eng::tween::sequence();
  s.append(eng::tween::scale(obj.transform(), 1.3f, 0.2f));
  s.append(eng::tween::scale(obj.transform(), 0.0f, 0.2f));
  // The icon is switched off only after growing to 1.3 and shrinking to 0, 0.4 seconds in all. The
  // handle covers an icon destroyed before then.
  s.appendCallback([h] {
    if (auto* o = h.get()) o->setActive(false);
  });
  s.setTarget(obj);
}

}  // namespace game
