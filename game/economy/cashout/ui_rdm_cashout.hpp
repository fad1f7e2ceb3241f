#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng::ui {
class Label;
}

namespace game {

class XScaleButton;

// The cash-out screen of one item (or the whole balance) of one currency: the amount, the
// balance and the account e-mail, and the button that sends the request with one redeem ticket.
// The button is held from the press until the request's one outcome arrives, so a second press
// can neither send a second request nor debit twice. The board is paused under
// "BaseRdmCashout" while it is open.
class BaseRdmCashout : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "BaseRdmCashout";
  static constexpr const char* kSubmitted = "Your redeem request has been submitted.\r\n";
  static constexpr const char* kOrderPending = "This gift card is already on its way. Follow it in the shop.";
  static constexpr const char* kOrderDelivered = "This gift card has already been delivered.";

  const std::optional<RdmNS::RdmItem>& Item() const { return _item; }
  bool Submitting() const { return submitting_; }

  virtual std::string Email() const = 0;
  virtual void OnCashoutClick();
  virtual void OnAccountHandler();
  virtual void RefreshEmail(const std::string& email);
  virtual void RedeemSucDb() {}
  virtual void OpenAccount() = 0;
  void OnRebindClick() { OpenAccount(); }

  // The balance line: "You have collect {0} please confirm\n Your <service> account".
  virtual std::string BalanceLine() const = 0;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

  virtual std::string currency() const = 0;
  virtual bool wholeBalanceUsed() const = 0;
  virtual const char* shopName() const = 0;

 private:
  void sharedStart();
  void closeToShop();
  void endSubmit();
  void close(bool withSound);

  eng::Handle<XScaleButton> go_BtnReturn, go_BtnCashout, go_BtnRebind;
  eng::Handle<eng::ui::Label> go_TxtCash, go_TxtEmail, go_TxtCurCondi;
  std::optional<RdmNS::RdmItem> _item;
  bool paused_ = false;
  bool submitting_ = false;
  bool closing_ = false;
  eng::CancellationSource life_;
  // Lives as long as the screen; the request's callbacks look at it before touching the screen.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class UIRdmCashoutPP final : public BaseRdmCashout {
 public:
  static constexpr const char* kClassName = "UIRdmCashoutPP";
  std::string Email() const override;
  void RedeemSucDb() override;
  void OpenAccount() override;
  std::string BalanceLine() const override {
    return "You have collect <color=#00FF00>{0}</color> please confirm\n Your PayPal account";
  }

 protected:
  std::string currency() const override { return "PayPal"; }
  bool wholeBalanceUsed() const override;
  const char* shopName() const override { return "UIRdmShopPP"; }
};

class UIRdmCashoutAM final : public BaseRdmCashout {
 public:
  static constexpr const char* kClassName = "UIRdmCashoutAM";
  std::string Email() const override;
  void RedeemSucDb() override;
  void OpenAccount() override;
  std::string BalanceLine() const override {
    return "You have collect <color=#00FF00>{0}</color> please confirm\n Your Amazon account";
  }

 protected:
  std::string currency() const override { return "Amazon"; }
  bool wholeBalanceUsed() const override;
  const char* shopName() const override { return "UIRdmShopAM"; }
};

}  // namespace game
