#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

struct RedeemData;
class BaseItemShop;
class XLabel;
class XScaleButton;

// What the two cash shops share, apart from their row class: the ticket count and balance, the
// rows of the currency's items, their one-second step and their refresh after a cash-out. The
// board is paused under "BaseUIRdmShop" while a shop is open.
class ShopCore : public fw::Behaviour {
 public:
  static constexpr const char* kPauseName = "BaseUIRdmShop";

  virtual std::string Currency() const = 0;
  virtual void ShowList(const std::string& currency) = 0;
  virtual void OnReturnClick();
  virtual void ShowCurrencies();
  // Nothing binds it.
  void OnRuleClick() {}

  const std::vector<BaseItemShop*>& Items() const { return items_; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

  using RowFactory = std::function<std::unique_ptr<BaseItemShop>()>;
  // Creates one row from the row template with a row of the currency's class.
  void TryCreateItem(std::shared_ptr<RedeemData> order, const RdmNS::RdmItem& item, const char* rowTemplate,
                     const RowFactory& makeRow);
  // The rows of the currency's item list, the whole-balance row only with its order.
  template <class Row>
  void showRows(const std::vector<RdmNS::RdmItem>& items);
  virtual void closeSelf() = 0;

 private:
  void showRowsOf(const std::vector<RdmNS::RdmItem>& items, const char* rowTemplate, const RowFactory& makeRow);
  void onRedeemOne(const std::string& name);

  eng::Handle<XScaleButton> go_BtnReturn;
  eng::Handle<eng::GameObject> go_Content;
  eng::Handle<XLabel> go_LabelTick, go_LablePP;
  std::vector<BaseItemShop*> items_;
  std::vector<eng::Handle<eng::GameObject>> rowObjects_;
  eng::Subscription interval_;
  eng::CancellationSource life_;
  bool paused_ = false;
  bool closing_ = false;
};

// The shop generic over its row class.
template <class Row>
class BaseUIRdmShop : public ShopCore {
 public:
  void ShowList(const std::string&) override { showRows<Row>(items()); }

 protected:
  virtual const std::vector<RdmNS::RdmItem>& items() const = 0;
};

template <class Row>
void ShopCore::showRows(const std::vector<RdmNS::RdmItem>& list) {
  showRowsOf(list, Row::kTemplate, [] { return std::make_unique<Row>(); });
}

}  // namespace game
