#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
class IFX;
class IAD;
class RolvoRdmLottery;
class RolvoRdmLotteryEntry;
class ScrollToDraw;

// The multiplier collect popup of one cash offer ("FXPanel", its one open argument): a wheel of
// x1.1, x1.2 and x1.3 spins until the player stops it, for free on a direct offer or with a
// rewarded advertisement, and the offer is collected times the multiplier the wheel rests on.
// The board is paused under "BaseUIRdmLottery" while it is open.
class BaseUIRdmLottery : public XExtraBehavior {
 public:
  static constexpr const char* kPauseName = "BaseUIRdmLottery";
  static constexpr const char* kInterstitial = "Ad_Ins_CloseRdmPanel";
  static constexpr double kNoThanksSeconds = 3.0;
  // A reward may follow the advertisement's close by a moment; past this, none is coming.
  static constexpr double kRewardGraceSeconds = 1.0;
  static constexpr const char* kNoReward = "The video did not finish, so nothing was paid.";

  // The template's parts, below the page.
  static constexpr const char* kBtnCollect = "Panel/BtnCollect";
  static constexpr const char* kBtnFreeCollect = "Panel/BtnFreeCollect";
  static constexpr const char* kBtnNoThanks = "Panel/BtnNoThanks";
  static constexpr const char* kTxtNumAd = "Panel/TxtNumAd";
  static constexpr const char* kLotNumbers = "Panel/LotNumbers";
  static constexpr const char* kWheel = "Panel/Wheel";
  static constexpr const char* kWheelEntry = "Panel/WheelEntry";
  static constexpr const char* kFrameNormal = "Panel/FrameNormal";
  static constexpr const char* kFrameSelected = "Panel/FrameSelected";
  static constexpr const char* kStateAd = "Panel/StateAd";
  static constexpr const char* kQuan = "Panel/quan";

  const FXPanel& Offer() const { return _fxPanel; }
  bool HasLottery() const { return _hasLottery; }
  float Multi() const { return _multi; }

  void OnCollectClick();
  void OnFreeCollectClick();
  void OnNoThanksClick();
  void OnRewardHandler(const ADEvent& e);
  void OnLotteryHandler(float factor);
  void OnPreLotteryCompleted();
  // Nothing calls these three.
  void ShowLotNumbers();
  int GetMultiIndex();
  void AddItems();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;
  virtual void OnMessage(const fw::Args& args);
  virtual void CloseSelf();

 private:
  void GotoLottery();
  void closeOnce();
  void endWithoutReward();
  eng::Task<void> showNoThanksLater(eng::CancellationToken token);
  eng::Task<void> requestReward(eng::CancellationToken token);
  eng::Task<void> awaitLateReward(eng::CancellationToken token);
  void release();
  RolvoRdmLotteryEntry* entry() const;

  FXPanel _fxPanel;
  bool hasOffer_ = false;
  bool _hasLottery = false;
  int _lotteryIndex = 0;
  float _multi = 0;
  bool adRequested_ = false;  // the rewarded advertisement for the offer was asked for
  bool held_ = false;         // the cash-event service keeps the offer through an early close
  bool adEnded_ = false;      // it closed or failed, and no reward came yet
  bool closing_ = false;
  eng::CancellationSource life_;
};

class UIRdmLotteryDD final : public BaseUIRdmLottery {
 public:
  static constexpr const char* kClassName = "UIRdmLotteryDD";

 protected:
  void CloseSelf() override;
};

}  // namespace game
