// The collect popups in the booted program, against the fake advertisement SDK and the loopback
// redeem server (PayPal's first gift card, g1, is worth 5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/collect/ui_rdm_collect.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/services/ui/ui.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/economy/offer_fixture.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"

namespace {

using game::ADStatus;
using game::RdmNS::RdmApi;

constexpr const char* kPP = "UIRdmCollectPP";
constexpr const char* kAM = "UIRdmCollectAM";

// Shared steps for the popup tests. A test names an offer, which opens its popup, then presses a
// button or plays native advertisement callbacks, and compares the balance, the money events and
// the stored flags with the announced offer.
struct Popups : economy_test::OfferFixture {
  game::IEntityManager& entities() { return h().service<game::IEntityManager>(); }
  float cash(const char* currency) { return RdmApi::GetCash(currency); }
  void setCash(const char* currency, float amount) {
    // The API adds and does not set, so the difference is passed; it is negative when the balance
    // has to fall.
    RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, currency, amount - RdmApi::GetCash(currency));
  }
  // Names an offer and lets its popup open and start; answers the announced offer.
  game::FXPanel offer(const char* currency, const char* event) {
    // An offer that was not announced comes back as a default panel instead of failing here, so
    // tests check that the popup is open before they rely on it.
    return nameOffer(currency, event).value_or(game::FXPanel{});
  }
  // One money event stands for one payout, which shows a double payment even where the balance is
  // not compared.
  std::size_t paid() const { return rig.raised<game::FXMoney>().size(); }
};

// A direct offer shows the free claim button and no advertisement state. Claiming pays the
// announced value once and removes the offer, so it cannot be collected again.
TEST_F(Popups, ADirectOfferIsClaimedForFreeOnce) {
  auto f = offer("PayPal", "LevelPP");
  ASSERT_TRUE(f.Direct);
  ASSERT_TRUE(h().isOpen(kPP));
  EXPECT_TRUE(h().panelActive(kPP, "Panel/StateFree/BtnClaim"));
  EXPECT_FALSE(h().panelActive(kPP, "Panel/StateAd"));
  // The text is compared with the announced value, the same one the balance must grow by after the
  // claim.
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtAmount"), game::GameEx::FormatCash(f.Value, true));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kPP), 1u) << "the board is paused under it";
  // Read once the popup is open, so the difference measured later comes from the claim alone.
  const float before = cash("PayPal");
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateFree/BtnClaim"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_FLOAT_EQ(cash("PayPal"), before + f.Value);
  EXPECT_EQ(paid(), 1u);
  EXPECT_TRUE(entities().Get<game::RdmGlobalEntityExcute>().IsFirstPP());
  EXPECT_EQ(h().countEvents("EventToUIPPGuide"), 1u);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kPP), 0u);
  EXPECT_FALSE(fx().HasEvent(f.UnitId));
}

// The first-claim flags are kept per currency: an Amazon claim leaves PayPal's unset and raises no
// PayPal guide event.
TEST_F(Popups, AnAmazonDirectOfferSetsItsOwnFirstFlagAndNoGuide) {
  auto f = offer("Amazon", "LevelAM");
  ASSERT_TRUE(h().isOpen(kAM));
  ASSERT_TRUE(h().pressInPanel(kAM, "Panel/StateFree/BtnClaim"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kAM));
  EXPECT_TRUE(entities().Get<game::RdmGlobalEntityExcute>().IsFirstAM());
  EXPECT_FALSE(entities().Get<game::RdmGlobalEntityExcute>().IsFirstPP());
  EXPECT_EQ(h().countEvents("EventToUIPPGuide"), 0u);
  EXPECT_GT(f.Value, 0);
}

TEST_F(Popups, NoThanksComesAfterThreeSecondsOfRealTimeWhileGameTimeStandsStill) {
  offer("PayPal", "FreePP");
  ASSERT_TRUE(h().isOpen(kPP));
  EXPECT_TRUE(h().panelActive(kPP, "Panel/StateAd/BtnCollect"));
  EXPECT_FALSE(h().panelActive(kPP, "Panel/StateAd/BtnNoThanks"));
  // With the time scale at zero, a delay counted in game time would never end, so the button can
  // appear only if the delay runs on real time.
  rig.engine().setTimeScale(0);
  rig.advance(2.8);
  EXPECT_FALSE(h().panelActive(kPP, "Panel/StateAd/BtnNoThanks"));
  // The two advances add up to 3.2 seconds, just past the limit, while the 2.8 before it fell just
  // short.
  rig.advance(0.4);
  EXPECT_TRUE(h().panelActive(kPP, "Panel/StateAd/BtnNoThanks"));
  rig.engine().setTimeScale(1);
  // Forgets earlier SDK calls, so the single interstitial found below belongs to this press.
  rig.fake().clearCalls();
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateAd/BtnNoThanks"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  auto shows = rig.fake().callsOf("showInterstitial");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "Ad_Ins_CloseRdmPanel");
  EXPECT_EQ(paid(), 0u);
  EXPECT_FALSE(entities().Get<game::RdmGlobalEntityExcute>().IsFirstPP()) << "only a direct offer sets it";
}

// What happens to an open advertisement offer for each sequence of native callbacks (one fresh
// program per case: the reward rules space out the advertisement offers).
struct RoutingCase {
  const char* name;
  // True when the popup's own button starts the video; otherwise the video is started for Ad_Task,
  // a placement that is not the offer's.
  bool ownPlacement;
  std::vector<const char*> callbacks;
  // Kept apart from closing because the two can differ: a reward for another placement closes the
  // popup without paying.
  bool pays;
  bool closes;
};

struct Routing : Popups, ::testing::WithParamInterface<RoutingCase> {};

// Starts a video, plays the callbacks in the given order and checks what they did. If the popup is
// still open, a second video must pay it, and at the end one more reward must pay nothing.
TEST_P(Routing, RewardRouting) {
  const RoutingCase& c = GetParam();
  auto f = offer("PayPal", "FreePP");
  ASSERT_TRUE(h().isOpen(kPP));
  const float before = cash("PayPal");
  rig.fake().clearCalls();
  if (c.ownPlacement) {
    ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateAd/BtnCollect"));
    rig.frame();
    auto shows = rig.fake().callsOf("showReward");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].text(), f.UnitId) << "the offer's unit id is the placement";
  } else {
    h().service<game::IAD>().ShowRewardAd("Ad_Task").forget("test");
    rig.frame();
  }
  // Clears the events raised while starting the video, so the payout count covers the callbacks
  // alone.
  h().clearEvents();
  for (const char* cb : c.callbacks) native(cb);
  EXPECT_EQ(h().isOpen(kPP), !c.closes);
  EXPECT_FLOAT_EQ(cash("PayPal"), before + (c.pays ? f.Value : 0.0f));
  EXPECT_EQ(paid(), c.pays ? 1u : 0u);
  // Reached by the cases that neither pay nor close: a video closed without a reward, and a failed
  // one.
  if (h().isOpen(kPP)) {
    // Still collectable: the next watched video pays it.
    EXPECT_TRUE(fx().HasEvent(f.UnitId));
    ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateAd/BtnCollect"));
    rig.frame();
    native("onReward");
    EXPECT_FALSE(h().isOpen(kPP));
    EXPECT_FLOAT_EQ(cash("PayPal"), before + f.Value);
  }
  // A second reward for the same placement pays nothing more.
  native("onReward");
  // One value is due if the callbacks paid or if the popup stayed open and was paid by the retry.
  // For own_failed both flags are false, so the retry's payment is expected; for
  // another_placements_reward nothing is.
  EXPECT_FLOAT_EQ(cash("PayPal"), before + ((c.pays || !c.closes) ? f.Value : 0.0f));
}

// The reward may arrive before or after the video's closed callback, and both orders must pay; a
// close without a reward keeps the offer. The case names become test names, so they are limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Popups, Routing,
    ::testing::Values(
        RoutingCase{"own_start_reward_closed", true,
                    {"onRewardedVideoAdPlayStart", "onReward", "onRewardedVideoAdPlayClosed"}, true, true},
        RoutingCase{"own_closed_then_reward", true, {"onRewardedVideoAdPlayClosed", "onReward"}, true, true},
        RoutingCase{"own_closed_without_reward", true, {"onRewardedVideoAdPlayClosed"}, false, false},
        RoutingCase{"own_failed", true, {"onRewardedVideoAdPlayFail"}, false, false},
        RoutingCase{"another_placements_reward", false, {"onReward"}, false, true}),
    [](const ::testing::TestParamInfo<RoutingCase>& i) { return std::string(i.param.name); });

TEST_F(Popups, AFailedVideoSaysSo) {
  offer("PayPal", "FreePP");
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateAd/BtnCollect"));
  rig.frame();
  // Clears earlier toasts, so the single one expected is the answer to the failure.
  h().clearEvents();
  native("onRewardedVideoAdPlayFail");
  auto tips = rig.raised<game::EventTipMessage>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].Message, game::BaseUIRdmCollect::kNoReward);
  EXPECT_TRUE(h().isOpen(kPP));
}

TEST_F(Popups, TheTipAndTheCompletionNoticeFollowTheNextGiftCard) {
  struct Case {
    float balance;
    const char* tip;
    bool notice;
  };
  // The first card costs 5, so 4.00 leaves 1.00 to collect, and at 5.50 the shortfall of minus
  // 0.50 is shown as zero. Exactly 5.00 brings no notice, 5.50 does. The rows depend on their
  // order: the notice at 5.50 uses up the one showing, which is why 9.00 has none.
  const Case cases[] = {
      {4.0f, "Collect another $1.00 to exchange for gift cards!", false},
      {5.0f, "Collect another $0.00 to exchange for gift cards!", false},
      {5.5f, "Collect another $0.00 to exchange for gift cards!", true},
      {9.0f, "Collect another $0.00 to exchange for gift cards!", false},  // shown once only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    // Sets the balance afresh, since the claim in the row before added its reward to it.
    setCash("PayPal", c.balance);
    offer("PayPal", "LevelPP");
    ASSERT_TRUE(h().isOpen(kPP));
    EXPECT_EQ(h().panelText(kPP, "Panel/TxtReedeemTip"), c.tip);
    EXPECT_TRUE(h().panelActive(kPP, "Panel/Prog"));
    ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateFree/BtnClaim"));
    rig.frame();
    // The second frame gives a follow-up popup time to open after the claimed one has closed.
    rig.frame();
    EXPECT_EQ(h().isOpen("UIRdmCompletePP"), c.notice);
    if (c.notice) {
      EXPECT_EQ(game::AppManager::Ins().PauseSet().count("UIRdmCompletePP"), 1u) << "paused through the pause set";
      EXPECT_TRUE(h().pressInPanel("UIRdmCompletePP", "Panel/BtnReturn"));
      rig.frame();
      EXPECT_FALSE(h().isOpen("UIRdmCompletePP"));
      EXPECT_EQ(game::AppManager::Ins().PauseSet().count("UIRdmCompletePP"), 0u);
    }
  }
  EXPECT_TRUE(entities().Get<game::RdmGlobalEntityExcute>().PPCompleteTip());
}

// With orders on all four cards there is no next one to save for. The tip then shows 0.00 even at
// a balance of 3, where an open g1 would leave 2.00 to collect.
TEST_F(Popups, EveryGiftCardWithAnOrderHidesTheProgress) {
  for (const char* item : {"g1", "g2", "g3", "g4"}) {
    auto r = std::make_shared<game::RedeemData>();
    r->ItemName = item;
    r->ExchangeTicksCondi = 1;
    // Orders are keyed by currency and item, such as PayPal_g1, and are in place before the offer,
    // so the popup finds them as it opens.
    entities().Get<game::ShopEntityExecute>().Entity.redeemDatas[std::string("PayPal_") + item] = r;
  }
  setCash("PayPal", 3);
  offer("PayPal", "LevelPP");
  EXPECT_FALSE(h().panelActive(kPP, "Panel/Prog"));
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtReedeemTip"), "Collect another $0.00 to exchange for gift cards!");
}

// The level stays at 2 for both claims, so the stored first-close flag is what keeps the prompt
// from opening again, even for the other currency.
TEST_F(Popups, TheRatingPromptOpensOnceAtLevelTwo) {
  entities().GameEntityExcute().Entity.GameLevel = 2;
  offer("PayPal", "LevelPP");
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateFree/BtnClaim"));
  rig.frame();
  rig.frame();
  EXPECT_TRUE(h().isOpen("UIRate"));
  EXPECT_TRUE(h().logContains("pp is first"));
  EXPECT_TRUE(entities().GameEntityExcute().IsFirstClose());
  // Closes the first prompt, so the last check can only find a newly opened one.
  h().service<game::IUI>().CloseUI("UIRate", {});
  rig.frame();
  offer("Amazon", "LevelAM");
  ASSERT_TRUE(h().pressInPanel(kAM, "Panel/StateFree/BtnClaim"));
  rig.frame();
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRate"));
}

TEST_F(Popups, NoRatingPromptBelowLevelTwo) {
  offer("PayPal", "LevelPP");
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/StateFree/BtnClaim"));
  rig.frame();
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRate"));
  // A claim below the level leaves the flag unset, so it does not use up the one prompt.
  EXPECT_FALSE(entities().GameEntityExcute().IsFirstClose());
}

// A reward of another screen that names a new offer: the popup it opens did not exist when the
// reward was raised, so that reward does not close it.
TEST_F(Popups, APopupOpenedInsideARewardDispatchStaysOpen) {
  // Ties the handler below to this test. Cancelling at the end removes it, since it captures the
  // fixture and must not outlive it.
  eng::CancellationSource life;
  game::KorvexEx::Register<game::ADEvent>(
      [this](const game::ADEvent& e) {
        // Names the new offer while the reward is still being delivered, so its popup opens in the
        // middle of the dispatch.
        if (e.Status == ADStatus::GIVEN && e.UnitID == "Ad_Task") fx().SendEvent("PayPal", "FreePP");
      },
      life.token());
  h().service<game::IAD>().ShowRewardAd("Ad_Task").forget("test");
  rig.frame();
  native("onReward");
  EXPECT_TRUE(h().isOpen(kPP));
  // Looks again after a second, in case the reward closes the popup late and not within the
  // dispatch.
  rig.advance(1.0);
  EXPECT_TRUE(h().isOpen(kPP));
  life.cancel();
}

TEST_F(Popups, TwoPopupsOfOneClassHoldThePauseTwice) {
  // The kit opens a second page of the class when asked by hand; the board stays paused until both go.
  auto f = offer("PayPal", "FreePP");
  auto& ui = h().service<game::IUI>();
  // Keeps the id of this page, because both pages share a class name and the id singles out the
  // one to close first.
  const int second = ui.OpenUI<game::UIRdmCollectPP>(fw::Args::of(f));
  rig.frame();
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kPP), 2u);
  h().clearEvents();
  ui.CloseUI(second, {});
  rig.frame();
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kPP), 1u);
  // The pause count falls from two to one without reaching zero, so the game status does not
  // change and no event is due.
  EXPECT_EQ(h().countEvents("EventGameStausChange"), 0u) << "still covered";
  ui.CloseUI(kPP, {});
  rig.frame();
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().empty());
}

}  // namespace
