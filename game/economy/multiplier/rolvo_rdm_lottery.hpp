#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/recycling_list.hpp"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

class IAudio;

// The multiplier wheel's parameters: the item template (a builder of one item's object) and a
// few values the template sets.
struct LotteryParams {
  std::function<eng::GameObject*(eng::Transform& parent)> itemTemplate;
  bool autoStart = true;
  int startItemNumber = 0;
  int increment = 1;
  eng::Color color1 = eng::Color::white();
  eng::Color color2 = eng::Color::white();
  eng::Handle<eng::ui::Label> text;
  int GetItemValueAtIndex(int i) const { return startItemNumber + i * increment; }
};

// One shown multiplier: the image on its root and the first text below it.
class LotteryItemViewsHolder final : public eng::ui::ListViewHolder {
 public:
  eng::ui::Image* background = nullptr;
  eng::ui::Label* titleText = nullptr;
};

// The wheel of multipliers: an endless row of "x1.1", "x1.2", "x1.3" in turn. The multiplier
// under the marker (the item nearest the centre) is the one a stop pays; a click sounds as each
// new item passes it.
class RolvoRdmLottery final : public eng::ui::RecyclingList {
 public:
  static constexpr int MIN_ITEMS = 4;
  static constexpr std::array<float, 3> multis{1.1f, 1.2f, 1.3f};

  LotteryParams Parameters;
  float selectedMulti = multis[0];

  // The text an item shows: "x" and its multiplier, the same in every region.
  static std::string MultiText(int itemIndex);
  static float MultiOf(int itemIndex);
  // Resets the wheel to `count` items (MIN_ITEMS when fewer than 5 are asked for).
  void ChangeItemsCountWithChecks(int count);

 protected:
  void awake() override;
  std::unique_ptr<eng::ui::ListViewHolder> createViewsHolder(eng::ui::RectTransform& content, int itemIndex) override;
  void updateViewsHolder(eng::ui::ListViewHolder& h) override;
  void afterStep() override;

 private:
  IAudio* _audio = nullptr;
  int _preIndex = -1;
};

}  // namespace game
