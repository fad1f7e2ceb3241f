#pragma once
// The booted program with the fake advertisement SDK and the loopback redeem server, opened for
// the reward bar and its gift screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "game/board/rdm/ui_game_main_rdm_btns.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "tests/game/economy/service_rig.hpp"

namespace rdm_test {

inline constexpr const char* kBar = "Layer0/UIGame/RdmBtns";

struct RdmRig : ::testing::Test {
  economy_test::ServiceRig rig;
  void SetUp() override {
    ASSERT_TRUE(rig.boot());
    rig.frame();
    rig.fake().setBool("hasReward", true);
    rig.fake().setBool("hasInterstitial", true);
  }
  void open() {
    rig.attribute();
    ASSERT_TRUE(fx().FxReady());
  }
  testing_support::GameHarness& h() { return *rig.harness; }
  game::IFX& fx() { return h().service<game::IFX>(); }
  game::IEntityManager& entities() { return h().service<game::IEntityManager>(); }
  game::RdmGlobalEntityExcute& global() { return entities().Get<game::RdmGlobalEntityExcute>(); }
  game::UIGameMainRdmBtns* bar() {
    auto* o = h().engine().find(std::string("UIRoot/") + kBar);
    return o ? o->getComponent<game::UIGameMainRdmBtns>() : nullptr;
  }
  std::string barPath(const std::string& part) { return std::string(kBar) + "/" + part; }
  bool barActive(const std::string& part) {
    auto* o = h().engine().find(std::string("UIRoot/") + barPath(part));
    return o && o->activeInHierarchy();
  }
  // A native callback, as the SDK would send it, and the frames that carry it through.
  void native(const char* method) {
    rig.adCallback(method);
  }
  void setCash(const char* currency, float amount) {
    game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, currency,
                                         amount - game::RdmNS::RdmApi::GetCash(currency));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rig.frame();
  }
  // Frames of a quarter second: long stretches of play pass quickly.
  void play(double seconds) {
    const int n = static_cast<int>(seconds * 4 + 0.5);
    for (int i = 0; i < n; ++i) rig.frame(0.25);
  }
};

}  // namespace rdm_test
