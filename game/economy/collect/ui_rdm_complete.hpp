#pragma once
#include <string>

#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

// The one-time notice that the balance has passed the next gift card's value, inviting the
// player to the shop. The board is paused through the coordinator's pause set while it shows.
class BaseUIRdmComplete : public XExtraBehavior {
 public:
  virtual void OnClickClose();
  virtual void OnClickOk();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  virtual const char* className() const = 0;
  virtual std::string currency() const = 0;
  virtual void openShop() = 0;

 private:
  bool paused_ = false;
  bool closing_ = false;
};

class UIRdmCompletePP final : public BaseUIRdmComplete {
 public:
  static constexpr const char* kClassName = "UIRdmCompletePP";
  static constexpr const char* kShop = "UIRdmShopPP";

 protected:
  const char* className() const override { return kClassName; }
  std::string currency() const override { return "PayPal"; }
  void openShop() override;
};

// The same for Amazon; nothing opens it.
class UIRdmCompleteAM final : public BaseUIRdmComplete {
 public:
  static constexpr const char* kClassName = "UIRdmCompleteAM";
  static constexpr const char* kShop = "UIRdmShopAM";

 protected:
  const char* className() const override { return kClassName; }
  std::string currency() const override { return "Amazon"; }
  void openShop() override;
};

}  // namespace game
