/*
 * Turns an endless run of item indexes into three repeating multipliers and tracks which one lies
 * in the middle. Item labels and the payout value both come from MultiOf, so the text a player
 * sees and selectedMulti agree for the same index. The list asks for holders and fills them as
 * items come into view, while afterStep refreshes the selection, which RolvoRdmLotteryEntry reads
 * once the wheel has stopped.
 */
#include "game/economy/multiplier/rolvo_rdm_lottery.hpp"

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

float RolvoRdmLottery::MultiOf(int itemIndex) {
  // In C++ a negative index keeps its sign under %, so n is added and the result reduced again.
  // Index -1 gives -1, then 2, which is x1.3; index 4 gives 1, which is x1.2.
  const int n = static_cast<int>(multis.size());
  return multis[static_cast<std::size_t>(((itemIndex % n) + n) % n)];
}

// fmt writes the shortest text that reads back as the same float, with a point whatever the
// region: "x1.1", never "x1,1" or "x1.10000002".
std::string RolvoRdmLottery::MultiText(int itemIndex) { return fmt::format("x{}", MultiOf(itemIndex)); }

void RolvoRdmLottery::awake() {
  if (auto* core = fw::Core::main()) _audio = core->container().tryResolve<IAudio>();
}

// The floor also limits removals: a wheel of 4 items asked for 3 is reset to 4.
void RolvoRdmLottery::ChangeItemsCountWithChecks(int count) { resetItems(count < 5 ? MIN_ITEMS : count); }

std::unique_ptr<eng::ui::ListViewHolder> RolvoRdmLottery::createViewsHolder(eng::ui::RectTransform& content, int) {
  auto h = std::make_unique<LotteryItemViewsHolder>();
  eng::GameObject* obj = Parameters.itemTemplate ? Parameters.itemTemplate(content.transform())
                                                 : eng::ui::createObject(engine(), "Item", &content.transform());
  if (!obj) return nullptr;
  obj->setActive(true);
  h->root = obj;
  h->background = obj->getComponent<eng::ui::Image>();
  h->titleText = obj->getComponentInChildren<eng::ui::Label>(true);
  return h;
}

void RolvoRdmLottery::updateViewsHolder(eng::ui::ListViewHolder& h) {
  auto& holder = static_cast<LotteryItemViewsHolder&>(h);
  if (holder.titleText) holder.titleText->setText(MultiText(h.itemIndex));
}

void RolvoRdmLottery::afterStep() {
  if (!isInitialized() || visibleHolders().empty()) return;
  eng::ui::ListViewHolder* middle = middleHolder();
  if (!middle) return;
  // Comparing with the last middle item gives one click per item rather than one per step.
  if (middle->itemIndex != _preIndex) {
    _preIndex = middle->itemIndex;
    if (_audio) _audio->SimplePlaySound("lottery_1", 0, "mp3");
  }
  selectedMulti = MultiOf(middle->itemIndex);
}

}  // namespace game
