#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/recycling_list.hpp"
#include "game/economy/multiplier/lottery_entry.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class ItemShopDKind;

using ItemTemplate = std::function<eng::GameObject*(eng::Transform& parent)>;

struct ItemKindsParams {
  ItemTemplate itemTemplate;
  int startItemNumber = 0;
  int increment = 1;
  int GetItemValueAtIndex(int i) const { return startItemNumber + i * increment; }
};

// The empty page root and the page templates; each page is made once, on first use.
struct ItemRedeemParams {
  ItemTemplate emptyRootTemplate;
  std::vector<ItemTemplate> pageTemplates;
  std::vector<eng::Handle<eng::GameObject>> ContentsGm;

  // The page of template i modulo the count, made under `parent` the first time.
  eng::GameObject* GetGm(int i, eng::Transform& parent);
};

class RolvoHolderItemKinds final : public eng::ui::ListViewHolder {
 public:
  eng::Handle<ItemShopDKind> CompKind;
};

class RolvoHolderBaseRedeem : public eng::ui::ListViewHolder {};

// What both lists of the shop keep each frame: the item under the centre and the one they last
// came to rest on.
class RolvoShopList : public eng::ui::RecyclingList {
 public:
  float SelIndex = 0;
  eng::ui::ListViewHolder* CurrentItem() const { return _middleItem; }
  void PlayScroll(float vx, float vy) { setVelocity({vx, vy}); }
  void ChangeItemsCountWithChecks(int count) { resetItems(count); }
  // Whether `count` items are enough to repeat without a gap in view.
  bool CanLoop(int count) const;

 protected:
  // The middle holder from the snapper on this object, else the list's own.
  eng::ui::ListViewHolder* middle() const;
  bool resting() const;
  eng::ui::ListViewHolder* _middleItem = nullptr;
  eng::ui::ListViewHolder* _last = nullptr;
};

class RolvoScrollShopKinds final : public RolvoShopList {
 public:
  ItemKindsParams Parameters;

 protected:
  std::unique_ptr<eng::ui::ListViewHolder> createViewsHolder(eng::ui::RectTransform& content, int itemIndex) override;
  void updateViewsHolder(eng::ui::ListViewHolder& h) override;
  void afterStep() override;
};

class RolvoScrollShopRedeem final : public RolvoShopList {
 public:
  ItemRedeemParams Parameters;

 protected:
  std::unique_ptr<eng::ui::ListViewHolder> createViewsHolder(eng::ui::RectTransform& content, int itemIndex) override;
  void updateViewsHolder(eng::ui::ListViewHolder& h) override;
  void afterStep() override;
};

// The start-up entry of the shop's lists: as the generic entry of recycling lists.
template <class TAdapter, class TParams, class THolder>
class CustomRolvoBaseEntry : public LotteryEntry<TAdapter, TParams, THolder> {};

// Fills its lists with DefaultCount items once they are initialised.
template <class TAdapter, class TParams, class THolder>
class RolvoShopEntry : public CustomRolvoBaseEntry<TAdapter, TParams, THolder> {
  using Base = CustomRolvoBaseEntry<TAdapter, TParams, THolder>;

 public:
  using Base::OnAddItemRequested;
  using Base::OnItemCountChangeRequested;
  using Base::OnRemoveItemRequested;
  static constexpr int DefaultCount = 60;
  static constexpr float DECELERATION_FOR_FIRST = 0.865f;
  static constexpr float DECELERATION_FOR_LAST = 0.43f;
  float SelIndex = 0;
  std::function<void(float)> OnScrollEnd;
  std::function<void()> OnAddItemComplete;
  bool added = false;
  bool running = false;
  bool triggerAction = false;

  void StartRunning() { running = true; }

 protected:
  void OnAllAdaptersInitialized() override { this->OnItemCountChangeRequested(DefaultCount); }
  void OnItemCountChangeRequested(TAdapter& a, int count) override;
  void OnAddItemRequested(TAdapter& a, int) override { OnItemCountChangeRequested(a, a.itemsCount() + 1); }
  void OnRemoveItemRequested(TAdapter& a, int) override { OnItemCountChangeRequested(a, a.itemsCount() - 1); }
  void Step() override;
  void onDestroy() override { stop_.cancel(); }

  eng::CancellationSource stop_;
};

class RolvoEntryShopKinds final : public RolvoShopEntry<RolvoScrollShopKinds, ItemKindsParams, RolvoHolderItemKinds> {
 public:
  static constexpr int MIN_ITEMS = 4;
  // Sets the strip coasting fast; it comes to rest by itself.
  void PlayAnim();
};

class RolvoEntryShopRedeemContent final
    : public RolvoShopEntry<RolvoScrollShopRedeem, ItemRedeemParams, RolvoHolderBaseRedeem> {};

}  // namespace game
