#pragma once
#include <cstdint>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng::ui {
class Label;
}

namespace game {

class XScaleButton;

// The waiting screen of a currency's first waiting period: the balance, the time left on the
// server clock (counted in real seconds) and the way to the account entry. The board is paused
// under the screen's class name while it is open.
class BaseRdmWalletPre : public XExtraBehavior {
 public:
  static constexpr const char* _lanCollectTargetTip = "Collect {0} to redeem immediately without waiting";

  void RefreshBtn();
  void OnAccountClick();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

  virtual const char* className() const = 0;
  virtual std::string currency() const = 0;
  virtual const char* accountScreen() const = 0;
  virtual const char* fillTitle() const = 0;
  virtual std::int64_t finishTimeStamp() const = 0;
  virtual std::string storedEmail() const = 0;

 private:
  eng::Task<void> countdown(eng::CancellationToken token);

  eng::Handle<XScaleButton> go_BtnReturn, go_BtnAccount;
  eng::Handle<eng::ui::Label> go_TxtCash, go_TxtTime, go_TxtCashoutTip;
  eng::CancellationSource life_;
  bool paused_ = false;
};

class UIRdmWalletPrePP final : public BaseRdmWalletPre {
 public:
  static constexpr const char* kClassName = "UIRdmWalletPrePP";

 protected:
  const char* className() const override { return kClassName; }
  std::string currency() const override { return "PayPal"; }
  const char* accountScreen() const override { return "UIRdmAccountPP"; }
  const char* fillTitle() const override { return "Fill in PayPal account"; }
  std::int64_t finishTimeStamp() const override;
  std::string storedEmail() const override;
};

class UIRdmWalletPreAM final : public BaseRdmWalletPre {
 public:
  static constexpr const char* kClassName = "UIRdmWalletPreAM";

 protected:
  const char* className() const override { return kClassName; }
  std::string currency() const override { return "Amazon"; }
  const char* accountScreen() const override { return "UIRdmAccountAM"; }
  const char* fillTitle() const override { return "Fill in AMAZON account"; }
  std::int64_t finishTimeStamp() const override;
  std::string storedEmail() const override;
};

}  // namespace game
