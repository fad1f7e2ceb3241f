#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class LottoBall;

// One past draw: its five normal numbers, the lucky number and the date.
class ItemPastDraw final : public eng::Component {
 public:
  std::array<eng::Handle<LottoBall>, 5> NormalBalls;
  eng::Handle<LottoBall> ColorBall;
  eng::Handle<eng::ui::Label> TimeText;
  void Show(const LottoRecord& record);
};

// A page of the rules (its Init has nothing to do).
class ItemPageInfo final : public eng::Component {
 public:
  void Init() {}
};

// The stored results, newest first.
class UIPastDraw final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIPastDraw";
  std::size_t rowCount() const { return rows_.size(); }
  ItemPastDraw* row(std::size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  void resumeOnce();
  LottoEntityExecute* lotto_ = nullptr;
  std::vector<eng::Handle<ItemPastDraw>> rows_;
  bool paused_ = false, resumed_ = false;
};

// A past-draw row of 900 x 150 units.
eng::GameObject* buildItemPastDraw(eng::Transform* parent, const std::string& name, float y);

}  // namespace game
