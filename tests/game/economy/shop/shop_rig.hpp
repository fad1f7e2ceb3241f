/*
 * Boots a program of its own for each test, lets the test body write orders and balances straight
 * into the records, and then reads what the shop screens make of them. The usual order is to store
 * first and open() second, because putting an order in the record tells no open row about it.
 * After that, changes arrive through given(), raised events or button presses. Waiting is done in
 * frames of the rig, which also run on while web requests are in flight.
 */
#pragma once
// The booted program with the redeem client open against the loopback server, whose catalogue
// is the shipped one except that PayPal's g1 (worth 5) needs 5 advertisements; the server clock
// is known. Helpers for orders, balances, screens and advertisements.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/ui/button.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/redeem_order_fixture.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tools/redeem_server/reward_config.hpp"

namespace economy_test {

// Edits the shipped catalogue as text, so everything else in it stays as shipped. The pattern must
// match character for character, spacing included; if it does not, the text comes back unchanged
// and g1 still needs 10.
inline std::string fiveAdConfig() {
  std::ifstream in(redeem::shippedRewardConfigPath());
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  const std::string from = R"({"item_name": "g1", "value": "5", "item_conditions": [{"name": "show_ad_number", "param": "10")";
  const std::string to = R"({"item_name": "g1", "value": "5", "item_conditions": [{"name": "show_ad_number", "param": "5")";
  // Just the first match is replaced, so an identical entry further down would keep its 10.
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class ShopRig : public ::testing::Test {
 protected:
  static constexpr std::int64_t kNow = 1767261600 + 5000;
  static constexpr const char* kContent = "Panel/ScrollView/Viewport/Content/";

  // The fake bridge replaces the simulated advertisements, so none completes unless a test says
  // so.
  ShopRig() : rig(true, fiveAdConfig()) {}
  void SetUp() override {
    // A failed boot ends SetUp here, and the test body is then not run. The clock is moved after
    // the client has opened, so that start-up does not overwrite it.
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    h().setServerTime(kNow);
    rig.fake().setBool("hasReward", true);
  }

  testing_support::GameHarness& h() { return *rig.harness; }
  game::IEntityManager& entities() { return h().service<game::IEntityManager>(); }
  game::ShopEntityExecute& shop() { return entities().Get<game::ShopEntityExecute>(); }
  game::RdmGlobalEntityExcute& global() { return entities().Get<game::RdmGlobalEntityExcute>(); }
  game::IUI& ui() { return h().service<game::IUI>(); }
  std::int64_t now() { return game::TimeUtil::ServerTimeData()->TimeStamp(); }

  // Returns the very object held in the record, so a test can watch it being renewed. A second
  // order for the same currency and item replaces the first. A stage left at 0 counts as not
  // reached.
  std::shared_ptr<game::RedeemData> order(const std::string& currency, const std::string& item, std::int64_t condi,
                                          std::int64_t active = 0, std::int64_t disappear = 0, int condiAds = 0,
                                          int activeAds = 0, float amount = 0) {
    return putOrder(shop(), currency, item, condi, active, disappear, condiAds, activeAds, amount);
  }
  void setCash(const char* currency, float amount) {
    // The call adds, so the difference is passed: going from 12.5 to 20 adds 7.5, and a lower
    // target adds a negative amount.
    game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, currency,
                                         amount - game::RdmNS::RdmApi::GetCash(currency));
  }
  void open(const std::string& panel, const fw::Args& args = {}) {
    ui().OpenUI(panel, nullptr, args);
    rig.frame();
    rig.frame();
  }
  void close(const std::string& panel) {
    ui().CloseUI(panel, {});
    rig.frame();
  }
  template <class T>
  T* behaviour(const std::string& panel) {
    // Null at each step: no such panel, no host, or a host without a T. The pointer lives no
    // longer than the panel.
    auto* e = ui().GetUI(panel);
    auto* host = e ? e->host.get() : nullptr;
    return host ? host->behaviourAs<T>() : nullptr;
  }
  std::string row(const std::string& item, const std::string& path = "") {
    // For g1 and StateNormal/BtnRedeem this gives the content path followed by
    // ItemShop_g1/StateNormal/BtnRedeem; without a path it names the row itself.
    return std::string(kContent) + "ItemShop_" + item + (path.empty() ? "" : "/" + path);
  }
  // A rewarded advertisement watched to the end, as the advertisement service reports it.
  void given(int times = 1) {
    // All the events are raised before the single frame, so given(79) costs one frame and hardly
    // moves the clock towards a deadline.
    for (int i = 0; i < times; ++i) {
      game::ADEvent e;
      e.UnitID = "RedeemAD";
      e.Status = game::ADStatus::GIVEN;
      game::KorvexEx::Call(e);
    }
    rig.frame();
  }
  std::vector<std::string> tips() {
    std::vector<std::string> out;
    // Collects since the last clearEvents(), oldest first; clear before the step whose toasts
    // matter.
    for (auto& t : rig.raised<game::EventTipMessage>()) out.push_back(t.Message);
    return out;
  }
  bool interactable(const std::string& panel, const std::string& path) {
    eng::GameObject* o = rig.engine().find("UIRoot/" + h().panelPath(panel) + "/" + path);
    auto* b = o ? o->getComponent<game::XScaleButton>() : nullptr;
    // A missing object or button also gives false, so check that the path exists before relying on
    // a false answer.
    return b && b->Interactable();
  }

  ServiceRig rig;
};

}  // namespace economy_test
