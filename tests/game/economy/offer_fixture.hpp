#pragma once
// The booted program with the cash client open and the fake SDK holding both a rewarded video and
// an interstitial: where the popups that an offer opens are tested.
#include <gtest/gtest.h>

#include <optional>

#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"

namespace economy_test {

class OfferFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(rig.bootAndOpenClient());
    rig.fake().setBool("hasReward", true);
    rig.fake().setBool("hasInterstitial", true);
  }
  testing_support::GameHarness& h() { return *rig.harness; }
  game::IFX& fx() { return h().service<game::IFX>(); }

  // Names an offer and lets its popup open and start. The one offer announced, or none (a failure)
  // when not exactly one was.
  std::optional<game::FXPanel> nameOffer(const char* currency, const char* event) {
    h().clearEvents();
    fx().SendEvent(currency, event);
    rig.frame();
    rig.frame();
    auto panels = rig.raised<game::FXPanel>();
    EXPECT_EQ(panels.size(), 1u);
    if (panels.empty()) return std::nullopt;
    return panels[0];
  }
  void native(const char* method) { rig.adCallback(method); }

  ServiceRig rig;
};

}  // namespace economy_test
