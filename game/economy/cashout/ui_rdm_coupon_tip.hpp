#pragma once
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

// Tells a player without a redeem ticket where tickets come from: its button leads to the lucky
// spin, closing the PayPal shop and both cash-out screens on the way. It does not pause the board.
class UIRdmCouponTip final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmCouponTip";
  static constexpr const char* kLuckySpin = "UILuckySpin";

  void OnGotoClick();
  void OnCloseClick();

 protected:
  void awake() override;
  void start() override;

 private:
  bool closing_ = false;
};

// The rules of cash-outs; nothing opens it.
class UIRdmRule final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmRule";

 protected:
  void awake() override;
};

}  // namespace game
