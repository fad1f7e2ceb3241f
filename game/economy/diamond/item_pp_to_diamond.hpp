#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace eng::ui {
class Label;
}

namespace game {

class XScaleButton;

// Buys diamonds with PayPal cash: the PayPal item "g" + PPItemIndex is the price, the "Diamond"
// offer of the cash event RewardFxEventId the reward. One purchase at a time.
class ItemPPToDiamond final : public eng::Component {
 public:
  int PPItemIndex = 1;
  std::string RewardFxEventId;

  eng::Handle<eng::ui::Label> TxtPrice, TxtReward;
  eng::Handle<XScaleButton> BtnRedeem;

  const std::optional<RdmNS::RdmItem>& Item() const { return _rdmItemCost; }
  const std::optional<RdmNS::CanShowResult>& Reward() const { return _rdmRewardResult; }
  const std::string& RewardUnitId() const { return _unitId; }
  bool Sending() const { return *_sending; }

  void OnRedeemClick();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  std::optional<RdmNS::RdmItem> _rdmItemCost;
  std::optional<RdmNS::CanShowResult> _rdmRewardResult;
  std::string _unitId;  // the decided offer, kept by the cash-event service until cancelled
  std::shared_ptr<bool> _sending = std::make_shared<bool>(false);
  bool bound_ = false;
};

}  // namespace game
