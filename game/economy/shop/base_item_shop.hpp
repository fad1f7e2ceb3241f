#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"
#include "game/economy/rdm/rdm_config.hpp"
#include "game/economy/records/shop_entity.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class XScaleButton;
class RedeemItemStatePPCondi;
class RedeemItemStateActiveOrder_PP;

// One row of a cash shop: the item's price and redeem button, or the redeem order submitted for
// it in one of its states. It holds the stored order object itself, so what the coordinator
// counts is what it shows, and it applies the order's missed deadlines while the shop is open.
// Deadlines are judged only once the server clock is known: the device's clock may be set to any
// day, and an order must not be dropped or renewed by it.
class BaseItemShop : public fw::Behaviour {
 public:
  static constexpr const char* kWaitDesTip = "The Gift Card are processing. Please wait in patient.";

  const RdmNS::RdmItem& RdmItem() const { return _rdmItem; }
  ERedeemState CurState() const { return _curState; }
  const std::shared_ptr<RedeemData>& Order() const { return _redeemDbData; }

  void Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order);
  void CheckState();
  void SwitchState(ERedeemState state);
  // Reads the item's order again (after a cash-out of it).
  void OnRedeem();
  void OnUpdateSec();
  void OnAdRefreshHandler();
  // A spare recovery step that nothing calls: an active order past its deadline goes back to
  // waiting for its advertisement condition.
  void OnAutoSwitchToAdCondi();
  virtual void OnRedeemClick() = 0;

 protected:
  void awake() override;
  void onDestroy() override;
  // Opens the currency's cash-out screen with the item, or says the balance is too low.
  void redeemClick(const char* cashoutScreen);

 private:
  ShopEntityExecute* shop() const;
  void CheckAutoSwitchToDissaper();
  void dropOrder();
  void AwaitRelayout();

  eng::Handle<eng::ui::RectTransform> _rectTransform;
  eng::Handle<XScaleButton> go_BtnRedeem;
  eng::Handle<eng::ui::Label> go_TxtCash, go_TxtWaitDesTip, go_TxtWaitDesCash;
  eng::Handle<eng::GameObject> go_StateNormal, go_StateWaitDes;
  eng::Handle<RedeemItemStatePPCondi> go_StateAdCondi;
  eng::Handle<RedeemItemStateActiveOrder_PP> go_StateActiveOrder;
  std::map<ERedeemState, eng::Handle<eng::GameObject>> _dicState;

  RdmNS::RdmItem _rdmItem;
  ERedeemState _curState = ERedeemState::ENormal;
  std::shared_ptr<RedeemData> _redeemDbData;
  eng::CancellationSource life_;
};

class ItemShopPP final : public BaseItemShop {
 public:
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/UI/Item/ItemShopPP.prefab";
  void OnRedeemClick() override;
};

class ItemShopAM final : public BaseItemShop {
 public:
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/UI/Item/ItemShopAM.prefab";
  void OnRedeemClick() override;
};

}  // namespace game
