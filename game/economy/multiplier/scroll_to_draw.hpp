#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace eng

namespace game {

class LotteryNumber;

// A strip of seven multiplier cells that run from slot to slot (x -600 to 600) and wrap round;
// a draw runs fast for 2 s, slows, and stops when the chosen cell wraps.
class ScrollToDraw final : public eng::Component {
 public:
  static constexpr int count = 7;
  static constexpr std::array<float, 3> multis{1.1f, 1.2f, 1.3f};

  // The number template (hidden at start) and the builder that copies it.
  eng::Handle<eng::GameObject> NumberTemplate;
  std::function<eng::GameObject*(eng::Transform& parent)> MakeNumber;
  eng::Handle<eng::GameObject> contentTrans;
  eng::Handle<eng::ui::Button> DrowBtn;
  std::vector<eng::Handle<LotteryNumber>> Items;
  std::function<void(float)> LotteryAction;
  float AniMoveSpeed = 3;
  std::array<float, count> progress{0, 1, 2, 3, 4, 5, 6};

  void StartLottery();
  void SetLotteryIndex(int index) { lotteryIndex = index; }
  int LotteryIndex() const { return lotteryIndex; }
  bool Stopped() const { return isStopUpdatePos; }
  static eng::Vec3 Slot(int i) { return {static_cast<float>(i) * 200.0f - 600.0f, 0, 0}; }

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  eng::Task<void> slowDown(eng::CancellationToken token);

  std::array<eng::Vec3, count> _itemPos{};
  bool isAutoStop = false;
  bool isStopUpdatePos = false;
  bool _startRunning = false;
  int lotteryIndex = 2;
  eng::CancellationSource life_;
};

}  // namespace game
