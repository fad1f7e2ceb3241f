/*
 * Binds the shared shop code to two currencies, each class supplying its row type, currency key,
 * item list and the call that closes it.
 */
#pragma once
#include "game/economy/shop/base_item_shop.hpp"
#include "game/economy/shop/base_ui_rdm_shop.hpp"

namespace game {

class UIRdmShopPP final : public BaseUIRdmShop<ItemShopPP> {
 public:
  static constexpr const char* kClassName = "UIRdmShopPP";
  // This string is the key for the balance shown at the top.
  std::string Currency() const override { return "PayPal"; }

 protected:
  const std::vector<RdmNS::RdmItem>& items() const override;
  void closeSelf() override;
};

class UIRdmShopAM final : public BaseUIRdmShop<ItemShopAM> {
 public:
  static constexpr const char* kClassName = "UIRdmShopAM";
  std::string Currency() const override { return "Amazon"; }

 protected:
  const std::vector<RdmNS::RdmItem>& items() const override;
  void closeSelf() override;
};

}  // namespace game
