#pragma once
#include <cstdint>

#include "engine/async/subscription.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"

namespace eng::ui {
class Label;
}

namespace game {

// The timed money gift on the game screen: counts down the seconds to the next trophy gifts and,
// once there, shakes and says "CLAIM"; a press then opens the trophy gift screen.
class TimeGift final : public eng::Component {
 public:
  static constexpr const char* kClaim = "CLAIM";
  static constexpr float kFadeSeconds = 0.444f;

  eng::Handle<eng::ui::Label> go_CountDown;
  eng::Handle<eng::GameObject> go_TimeGift;

  void Tick();
  void Refresh();
  void OnGiftClick();
  bool Shaking() const { return shake_.isActive(); }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focus) override;
  void onApplicationPause(bool paused) override;

 private:
  void shake();
  void fadeText(float alpha);

  eng::Subscription interval_;
  eng::Sequence shake_;
  float restY_ = 0;
  bool counting_ = false;
};

}  // namespace game
