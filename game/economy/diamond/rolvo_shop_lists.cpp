/*
 * Runs the shop's two recycling lists, the strip of kinds and the content pages, and the entry
 * that fills them. After a list step, afterStep() notes the holder under the centre; the strip
 * also fades the lights and reports a new resting place through the cell's Sel(false). The entry
 * works apart from that: PlayAnim() arms triggerAction, and Step() waits for the first list to
 * slow down before it schedules OnScrollEnd.
 */
#include "game/economy/diamond/rolvo_shop_lists.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/list_snapper.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/economy/diamond/item_shop_d_kind.hpp"

namespace game {

eng::GameObject* ItemRedeemParams::GetGm(int i, eng::Transform& parent) {
  if (pageTemplates.empty()) return nullptr;
  const int n = static_cast<int>(pageTemplates.size());
  if (ContentsGm.size() != pageTemplates.size()) ContentsGm.resize(pageTemplates.size());
  // The second modulo brings negative indices into range: with n = 6, i = -1 gives (-1 + 6) % 6 =
  // 5, and i = 7 gives 1.
  const auto k = static_cast<std::size_t>(((i % n) + n) % n);
  // An empty handle means the page has yet to be made; later calls return the same object whatever
  // `parent` they pass.
  if (!ContentsGm[k].get()) ContentsGm[k] = pageTemplates[k](parent);
  return ContentsGm[k].get();
}

bool RolvoShopList::CanLoop(int count) const {
  const float s = stride();
  if (s <= 0) return false;
  // Two items more than fit are asked for, to cover the partly visible ones at the edges: a
  // viewport of 500 with a stride of 100 needs 7.
  return count >= static_cast<int>(viewportSize() / s + 2);
}

eng::ui::ListViewHolder* RolvoShopList::middle() const {
  if (auto* snapper = gameObject().getComponent<eng::ui::ListSnapper>()) return snapper->middleHolder();
  return middleHolder();
}

bool RolvoShopList::resting() const {
  const auto v = velocity();
  // Compares the squared speed, so the limit is a speed of 0.00001. A smooth scroll counts as
  // moving even when the velocity reads zero.
  return v.x * v.x + v.y * v.y < 1e-10f && !isSmoothScrolling();
}

// ---------------------------------------------------------------- kinds strip

std::unique_ptr<eng::ui::ListViewHolder> RolvoScrollShopKinds::createViewsHolder(eng::ui::RectTransform& content, int) {
  auto h = std::make_unique<RolvoHolderItemKinds>();
  eng::GameObject* obj = Parameters.itemTemplate ? Parameters.itemTemplate(content.transform())
                                                 : eng::ui::createObject(engine(), "Kind", &content.transform());
  if (!obj) return nullptr;
  obj->setActive(true);
  h->root = obj;
  h->CompKind = obj->getComponent<ItemShopDKind>();
  return h;
}

void RolvoScrollShopKinds::updateViewsHolder(eng::ui::ListViewHolder& h) {
  SelIndex = static_cast<float>(h.itemIndex);
  if (auto* kind = static_cast<RolvoHolderItemKinds&>(h).CompKind.get()) kind->OnRenderItem(h.itemIndex);
}

namespace {

void stepLight(ItemShopDKind* kind, float target, float seconds, float dt) {
  auto* light = kind ? kind->ImgLight.get() : nullptr;
  if (!light) return;
  auto c = light->color();
  const float step = seconds > 0 ? dt / seconds : 1.0f;
  c.a = c.a < target ? std::min(target, c.a + step) : std::max(target, c.a - step);
  light->setColor(c);
}

}  // namespace

void RolvoScrollShopKinds::afterStep() {
  if (!isInitialized() || visibleHolders().empty()) return;
  const float dt = engine().time().unscaledDeltaTime;
  auto* mid = dynamic_cast<RolvoHolderItemKinds*>(middle());
  if (mid) {
    SelIndex = static_cast<float>(mid->itemIndex);
    _middleItem = mid;
    stepLight(mid->CompKind.get(), 1.0f, 0.1f, dt);
  }
  for (auto* h : visibleHolders()) {
    // Compared by item index, so the centre item is not dimmed in the same step that brightens it.
    if (mid && h->itemIndex == mid->itemIndex) continue;
    stepLight(static_cast<RolvoHolderItemKinds*>(h)->CompKind.get(), 0.0f, 0.02f, dt);
  }
  // _last makes a stop count once: while the strip stays on the same holder, later steps raise no
  // further event.
  if (resting() && _middleItem && _middleItem != _last) {
    _last = _middleItem;
    if (auto* kind = static_cast<RolvoHolderItemKinds*>(_middleItem)->CompKind.get()) kind->Sel(false);
  }
}

// ---------------------------------------------------------------- content pages

std::unique_ptr<eng::ui::ListViewHolder> RolvoScrollShopRedeem::createViewsHolder(eng::ui::RectTransform& content, int) {
  auto h = std::make_unique<RolvoHolderBaseRedeem>();
  eng::GameObject* obj = Parameters.emptyRootTemplate ? Parameters.emptyRootTemplate(content.transform())
                                                      : eng::ui::createObject(engine(), "Page", &content.transform());
  if (!obj) return nullptr;
  obj->setActive(true);
  h->root = obj;
  return h;
}

void RolvoScrollShopRedeem::updateViewsHolder(eng::ui::ListViewHolder& h) {
  SelIndex = static_cast<float>(h.itemIndex);
  auto* root = h.root.get();
  if (!root) return;
  auto& rt = root->transform();
  eng::GameObject* page = Parameters.GetGm(h.itemIndex, rt);
  if (!page) return;
  // The root is recycled and may still hold the page of an earlier index, so its children are
  // hidden before the wanted page is shown.
  for (std::size_t i = 0; i < rt.childCount(); ++i) rt.child(i)->gameObject().setActive(false);
  // Pages are shared by index modulo the template count, so this page may sit under another root
  // and is moved here. The position and scale are then reset to fit the new parent.
  page->transform().setParent(&rt, false);
  page->setActive(true);
  page->transform().setLocalPosition({0, 0, 0});
  page->transform().setLocalScale({1, 1, 1});
}

void RolvoScrollShopRedeem::afterStep() {
  if (!isInitialized() || visibleHolders().empty()) return;
  if (auto* mid = dynamic_cast<RolvoHolderBaseRedeem*>(middle())) {
    SelIndex = static_cast<float>(mid->itemIndex);
    _middleItem = mid;
  }
  if (resting()) _last = _middleItem;
}

// ---------------------------------------------------------------- entries

template <class A, class P, class H>
void RolvoShopEntry<A, P, H>::OnItemCountChangeRequested(A& a, int count) {
  // A negative request becomes 0, as when an item is removed from an empty list. The completion
  // test below uses the count asked for, not the resulting one.
  a.ChangeItemsCountWithChecks(std::max(0, count));
  eng::Log::info("ChangeItemsCountWithChecksInternal count : {}, new count : {}", count, a.itemsCount());
  added = true;
  running = true;
  if (count == DefaultCount && OnAddItemComplete) OnAddItemComplete();
}

template <class A, class P, class H>
void RolvoShopEntry<A, P, H>::Step() {
  // Filling the list sets `running`, which keeps this idle until PlayAnim() clears it and arms
  // triggerAction.
  if (running || !triggerAction) return;
  auto lists = this->adapters();
  if (lists.empty()) return;
  const auto v = lists.front()->velocity();
  if (v.x * v.x + v.y * v.y >= 1e-10f) return;
  // Disarmed before the wait starts, so one PlayAnim() leads to one OnScrollEnd.
  triggerAction = false;
  eng::Log::info("Lottery Stop");
  eng::Handle<A> first(lists.front());
  auto run = [](eng::Handle<A> list, RolvoShopEntry* self, eng::CancellationToken token) -> eng::Task<void> {
    co_await eng::delayMs(1000, eng::TimeBase::Unscaled, token);
    // The token is checked before `self` is touched, because onDestroy() cancels it and the entry
    // may be gone after the second's wait.
    if (token.isCancelled()) co_return;
    if (auto* l = list.get(); l && self->OnScrollEnd) self->OnScrollEnd(l->SelIndex);
  };
  run(first, this, stop_.token()).forget("shop list stop");
}

void RolvoEntryShopKinds::PlayAnim() {
  if (triggerAction) return;
  running = false;
  triggerAction = true;
  for (auto* a : adapters()) {
    // Takes a fifth of the way between the two rates: 0.865 + (0.43 - 0.865) * 0.2 = 0.778.
    a->setDecelerationRate(DECELERATION_FOR_FIRST + (DECELERATION_FOR_LAST - DECELERATION_FOR_FIRST) * 0.2f);
    a->setVelocity(a->params().direction == eng::ui::RecyclingList::Direction::Horizontal ? eng::Vec2{-5000, 0}
                                                                                          : eng::Vec2{0, -5000});
  }
}

// The member templates are defined in this source file, so both entries are instantiated here for
// other sources to link against.
template class RolvoShopEntry<RolvoScrollShopKinds, ItemKindsParams, RolvoHolderItemKinds>;
template class RolvoShopEntry<RolvoScrollShopRedeem, ItemRedeemParams, RolvoHolderBaseRedeem>;

}  // namespace game
