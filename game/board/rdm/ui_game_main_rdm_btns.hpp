#pragma once
#include <optional>
#include <string>

#include "engine/async/subscription.hpp"
#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "framework/core/args.hpp"

namespace game {

class FlyGiftComp;
class GuideMask;
class IFX;
class IUI;
class TimeGift;
class XLabel;
class XScaleButton;
struct EventToUIRedPoint;
struct EventToUIResReward;
struct FXMoney;
struct FXOpen;

// The reward economy's entry points over the board: the PayPal and Amazon balances, the spin,
// daily, task and lottery buttons with their red points, the fly gift and the timed money gift.
// It decides when each shows, keeps balances and red points current, flies coins and tickets into
// the balance labels, shows the first-time PayPal guide and opens the reward screens by name.
class UIGameMainRdmBtns final : public eng::Component {
 public:
  static constexpr const char* kClassName = "UIGameMainRdmBtns";
  static constexpr double kDailyDelaySeconds = 60;
  static constexpr float kFirstGameLottoDelay = 120;
  static constexpr int kRefreshMs = 888;
  static constexpr std::int64_t kPPWaitSeconds = 86400;
  static constexpr std::int64_t kAMWaitSeconds = 172800;
  static constexpr const char* kNoItemTip = "The gift cards are not available yet. Please try again later!";
  static constexpr const char* kGuideName = "Guide";

  // The presses, as the buttons call them.
  void OnBtnPP();
  void OnBtnAM();
  void OnBtnDaily();
  void OnBtnSpin();
  void OnBtnTask();
  void OnBtnLotto();

  // The checks, as the one-second timer and "FXOpen" run them; each answers whether its button shows.
  bool CheckDailyBtn();
  bool CheckLottoBtn();
  void CheckCashBtns();
  void RefreshBalances();

  // The pair of rings that turn on a highlighted button; nothing starts it.
  static void PlayRotateAnim(eng::Transform* outline, eng::Transform* inside, bool play);

  float LottoDelay() const { return lottoDelay_; }
  bool GuideShown() const { return guideShown_; }
  bool CheckRunning() const { return check_.active(); }
  eng::GameObject* Part(const std::string& name) const;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void bindParts();
  void check();
  void refreshAll(bool startFly);
  void refreshRedPoints();
  void setRedPoint(XScaleButton* button, bool on);
  bool popIn(XScaleButton* button);
  void onRedPoint(const EventToUIRedPoint& e);
  void onMoney(const FXMoney& m);
  void onResReward(const EventToUIResReward& e);
  void onGuide();
  void hideGuide();
  void turnSpinIcon();
  void popIcon(XLabel* label);
  bool serverTimeOk();
  // Opens a reward screen by name unless one of that name is already open or opening; a screen
  // that cannot be opened is logged and left.
  void open(const std::string& name, const fw::Args& args = {}, bool async = true);
  eng::Task<void> openAsync(std::string name, fw::Args args, eng::CancellationToken token);
  eng::Task<void> refreshLater(eng::CancellationToken token);

  IFX* fx_ = nullptr;
  IUI* ui_ = nullptr;

  eng::Handle<XLabel> BtnPP, BtnDa;
  eng::Handle<XScaleButton> BtnSpin, BtnDaily, BtnTask, BtnLotto;
  eng::Handle<TimeGift> timeGift_;
  eng::Handle<FlyGiftComp> flyGift_;
  eng::Handle<GuideMask> GuideMask_;
  eng::Handle<eng::GameObject> GudieTarget, HandFit, go_Spinicon1;

  float lottoDelay_ = 0;
  bool guideShown_ = false;
  bool started_ = false;
  bool guidePaused_ = false;
  eng::Subscription check_, spin_;
  eng::Sequence pop_;
  eng::CancellationSource enabled_;  // the handlers and delays of one enabled stretch
  eng::CancellationSource life_;
};

}  // namespace game
