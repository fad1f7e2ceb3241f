#pragma once
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
}

namespace game {

// The rules: three pages side by side, swiped through, with page dots.
class UIExplanation final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIExplanation";
  static constexpr float kPageWidth = 896.4f;
  static constexpr float kSwipeThreshold = 5;

  // A swipe from the x where the drag began to the x where it ended (screen points).
  void Scroll(float startX, float endX);
  eng::Task<void> Move(int delta);
  int pageIndex() const { return pageIndex_; }
  bool animating() const { return animating_; }
  void ShowPageDot();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  void resumeOnce();
  eng::Handle<eng::GameObject> content_;
  std::vector<eng::Handle<eng::GameObject>> dots_;
  eng::Vec2 dragStart_{};
  int pageIndex_ = 0;
  bool animating_ = false;
  int unusedCount_ = 10, unusedStep_ = 1;  // template values no code reads
  bool paused_ = false, resumed_ = false;
  eng::CancellationSource life_;
};

// A six-page tutorial that no screen opens; the lottery screen only sends it "Tutorial".
class UIRdmLottoTutorial final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmLottoTutorial";
  int pageIndex() const { return pageIndex_; }
  void ShowBtn() {}
  void SwitchPage() {}

 protected:
  void awake() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  std::vector<eng::Handle<eng::GameObject>> pages_;
  int pageIndex_ = 0;
  bool resumed_ = false;
};

}  // namespace game
