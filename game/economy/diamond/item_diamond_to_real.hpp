#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/services/event/event.hpp"

namespace eng {
class GameObject;
namespace ui {
class InputField;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

class XScaleButton;
class RedeemItemStateActiveOrder_DA;
class RedeemItemStateCondi_DA;
struct EventRedeemOneItem;

// A gift card bought with diamonds and sent to a player id, or the redeem order submitted for it
// in one of its four states. Its order advances with watched advertisements as a cash row's does;
// a delivered order is removed and the card is offered again.
class ItemDiamondToReal final : public eng::Component {
 public:
  static constexpr const char* kCurrency = "Diamond";
  static constexpr const char* kWaitDesTip = "The Gift Card are processing. Please wait in patient.";
  static constexpr const char* kSubmitted = "Your redeem request has been submitted.\r\n";

  int ItemIndex = 1;
  int RewardAmount = 0;

  eng::Handle<eng::GameObject> go_StateNormal, go_StateWaitDes;
  eng::Handle<eng::ui::Label> TxtPrice, TxtRewardNormal, go_TxtWaitDesTip, TxtRewardDes;
  eng::Handle<eng::ui::InputField> TxtUserId;
  eng::Handle<XScaleButton> BtnRedeem;
  eng::Handle<RedeemItemStateActiveOrder_DA> go_StateActiveOrderDa;
  eng::Handle<RedeemItemStateCondi_DA> go_StateAdCondiDa;

  std::string RdmItemId() const { return "g" + std::to_string(ItemIndex); }
  ERedeemState CurState() const { return _curState; }
  const std::shared_ptr<RedeemData>& Order() const { return _redeemData; }
  const std::optional<RdmNS::RdmItem>& Item() const { return _rdmItemCost; }

  void CheckState();
  void SwitchState(ERedeemState state);
  void OnUpdateSec();
  void OnAdRefreshHandler();
  void OnRedeemClick();
  void OnTextValueChanged(const std::string& text);
  void OnAutoSwitchToAdCondi();

 protected:
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  ShopEntityExecute* shop() const;
  void begin();
  void CheckAutoSwitchToDissaper();
  void dropOrder();
  void onRedeemOne(const EventRedeemOneItem& e);

  std::map<ERedeemState, eng::Handle<eng::GameObject>> _dicState;
  std::optional<RdmNS::RdmItem> _rdmItemCost;
  ERedeemState _curState = ERedeemState::ENormal;
  std::shared_ptr<RedeemData> _redeemData;
  eng::Subscription _interval;
  EventHandler<EventRedeemOneItem> _onRedeemOne;
  IEvent* _events = nullptr;
  eng::CancellationSource life_;
  bool started_ = false;
};

}  // namespace game
