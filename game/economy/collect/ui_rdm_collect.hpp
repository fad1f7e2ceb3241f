#pragma once
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
class IFX;
class IUI;
class IAD;
class IAudio;
class IEntityManager;

// The collect popup of a cash offer ("FXPanel", its one open argument): the amount, how far the
// player still is from the next gift card, and the way to collect it: for free when the offer is
// direct, otherwise by a rewarded advertisement. A no-thanks button shows after 3 s and leads to an
// interstitial. The board is paused under the popup's class name while it is open.
class BaseUIRdmCollect : public XExtraBehavior {
 public:
  static constexpr const char* kTargetLan = "Collect another {0} to exchange for gift cards!";
  static constexpr const char* kInterstitial = "Ad_Ins_CloseRdmPanel";
  static constexpr double kNoThanksSeconds = 3.0;
  static constexpr const char* kNoReward = "The video did not finish, so nothing was paid. Try again!";

  virtual std::string Currency() const = 0;
  virtual const std::vector<RdmNS::RdmItem>& showItems() const = 0;

  const FXPanel& Offer() const { return _fxPanel; }
  bool IsComplete() const { return _isComplete; }

  void OnCollectClick();
  void OnClaimClick();
  void OnNoThanksClick();
  void OnAdEvent(const ADEvent& e);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

  virtual void CloseUI() = 0;
  virtual const char* className() const = 0;
  // The popup went: resume, first-collect flag, rating check.
  void afterClose(bool pp);

  IFX* fx() const;
  IEntityManager* entities() const;
  bool direct() const { return _fxPanel.Direct; }

 private:
  void setOffer(const FXPanel& f);
  eng::Task<void> close(bool interstitial);
  eng::Task<void> showNoThanksLater(eng::CancellationToken token);
  void sound(const char* name) const;

  FXPanel _fxPanel;
  bool hasOffer_ = false;
  bool held_ = false;
  bool _isComplete = false;
  bool closing_ = false;
  eng::CancellationSource life_;
};

class UIRdmCollectPP final : public BaseUIRdmCollect {
 public:
  static constexpr const char* kClassName = "UIRdmCollectPP";
  std::string Currency() const override { return "PayPal"; }
  const std::vector<RdmNS::RdmItem>& showItems() const override;

 protected:
  void CloseUI() override;
  const char* className() const override { return kClassName; }
  void onDestroy() override;
};

class UIRdmCollectAM final : public BaseUIRdmCollect {
 public:
  static constexpr const char* kClassName = "UIRdmCollectAM";
  std::string Currency() const override { return "Amazon"; }
  const std::vector<RdmNS::RdmItem>& showItems() const override;

 protected:
  void CloseUI() override;
  const char* className() const override { return kClassName; }
  void onDestroy() override;
};

}  // namespace game
