#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

struct RedeemData;
class XScaleButton;

// How full a progress bar of n advertisements out of `need` is, from 0 to 1. A need of 0 (an
// item without an advertisement condition) is met already: the bar is full, never NaN.
float RedeemAdShare(std::int32_t n, std::int32_t need);

// The view of one redeem order inside a shop row. It shows the stored order object itself, so
// what the coordinator counts is what it reads.
class RedeemItemState : public eng::Component {
 public:
  std::shared_ptr<RedeemData> _redeemDb;
  eng::Handle<XScaleButton> go_ADButton;

  // Refreshes the progress; answers whether the phase's advertisement count is reached.
  virtual bool RefreshAdNum() = 0;
  // Refreshes the countdown; answers whether the phase's deadline has not passed yet.
  virtual bool ShowTicks() = 0;
  // The advertisement button: a rewarded advertisement when one is ready, else the "NO ADS" toast.
  virtual void OnADClick();

 protected:
  void start() override;
  // Sets the countdown to the deadline on the server clock, never below "0m 0s"; answers
  // deadline >= now.
  static bool countdown(eng::ui::Label* text, std::int64_t deadline);

 private:
  bool bound_ = false;
};

// An order waiting for the advertisements that activate it, in a cash row.
class RedeemItemStatePPCondi final : public RedeemItemState {
 public:
  eng::Handle<eng::ui::Label> TMCash, TMCountDown, TxtCondiTip, TxtAdProg;
  eng::Handle<eng::ui::Image> ItemProg, AdProg;
  std::string _condiTipLan = "You must watch <color=#3cae01> {0}</color> videos to activate order";
  std::int32_t AdNeed = 0;

  void Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order);
  bool RefreshAdNum() override;
  bool ShowTicks() override;
};

// An active order that 80 more advertisements send to delivery, in a cash row.
class RedeemItemStateActiveOrder_PP final : public RedeemItemState {
 public:
  eng::Handle<eng::ui::Label> TMCash, TMCountDown, TxtCondiTip, TxtProg;
  eng::Handle<eng::ui::Image> ProgTop, ProgBot;
  std::string _lanAdTip = "Watch <color=#3cae01> {0}</color> videos to apply directly without waiting";

  void Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order);
  bool RefreshAdNum() override;
  bool ShowTicks() override;
  // Shows the advertisement at once: the advertisement service itself waits for one to be ready.
  void OnADClick() override;
};

// The diamond shop's two views; their parts are found by child path.
class RedeemItemStateCondi_DA final : public RedeemItemState {
 public:
  eng::Handle<eng::ui::Label> TxtAmount, TMCash, TMCountDown, TxtCondiTip, TxtProg;
  eng::Handle<eng::ui::Image> Prog;
  std::int32_t AdNeed = 0;

  void Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order, std::int32_t rewardAmount);
  bool RefreshAdNum() override;
  // Its answer is not used by the diamond rows.
  bool ShowTicks() override;

 protected:
  void awake() override;
};

class RedeemItemStateActiveOrder_DA final : public RedeemItemState {
 public:
  eng::Handle<eng::ui::Label> TMCash, TxtCondiTip, TxtAmount, txtCountDownTip, TMCountDown, TxtProg;
  eng::Handle<eng::ui::Image> FassterBar;
  std::int32_t AdNeed = 0;

  void Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order, std::int32_t rewardAmount);
  bool RefreshAdNum() override;
  bool ShowTicks() override;

 protected:
  void awake() override;
};

}  // namespace game
