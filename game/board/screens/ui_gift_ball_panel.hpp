#pragma once
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"
#include "game/shell/events/game_status.hpp"

namespace game {

struct ADEvent;

// The gift-ball panel: one prop of a kind picked at random, or three for a watched
// advertisement. The board is paused while it is open.
class UIGiftBallPanel final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIGiftBallPanel";
  static constexpr const char* adName = "AD_GiftBall";

  void OnGetClick();
  void OnDoubleClick();
  void OnAdEvent(const ADEvent& e);
  EPropType PickedProp() const { return _ePropType; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  void grant(int count);
  void close();
  void resumeOnce();
  EPropType _ePropType = EPropType::EHammer;
  eng::CancellationSource life_;
  bool resumed_ = false;
};

}  // namespace game
