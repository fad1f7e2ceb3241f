// The multiplier collect popup opened by name in the booted program, against the fake
// advertisement SDK and the loopback redeem server.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/list_snapper.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/multiplier/base_ui_rdm_lottery.hpp"
#include "game/economy/multiplier/lottery_number.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery_entry.hpp"
#include "game/economy/multiplier/scroll_to_draw.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/services/ui/ui.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "tests/game/economy/offer_fixture.hpp"

namespace {

// The balance after a multiplied offer: the product is a new amount, paid in whole cents.
float paidTo(float before, float product) { return game::RoundToCents(before + game::RoundToCents(product)); }

using game::RdmNS::RdmApi;

// Opens the multiplier popup on a real offer, stops its wheel with a button press and checks the
// balance against the offer times the factor read from the tile under the marker. A direct offer
// is paid soon after the wheel rests; an advertisement offer is paid only on the reward for its
// own unit. The helpers find the popup's parts by path on each call, and the events are cleared
// after opening, so the counts cover only what the popup does. Tests read the balance before the
// press and the factor after the wheel has come to rest.
constexpr const char* kDD = "UIRdmLotteryDD";

struct Multiplier : economy_test::OfferFixture {
  game::IUI& ui() { return h().service<game::IUI>(); }

  // Names an offer, puts its plain popup away and opens the multiplier popup with it instead.
  game::FXPanel open(const char* currency, const char* event) {
    const auto offered = nameOffer(currency, event);
    // nameOffer has already recorded the failure; the caller gets an empty panel.
    if (!offered) return {};
    ui().CloseUI(std::string(currency) == "PayPal" ? "UIRdmCollectPP" : "UIRdmCollectAM", {});
    rig.frame();
    ui().OpenUI<game::UIRdmLotteryDD>(fw::Args::of(*offered));
    rig.frame();
    rig.frame();
    // Drops the events of naming and opening the offer, so that paid() and the toast counts start
    // from zero.
    h().clearEvents();
    EXPECT_TRUE(h().isOpen(kDD));
    return *offered;
  }
  // Null while the popup is closed, which the callers that wait for it to close rely on not to
  // crash the lookup.
  eng::Transform* page() {
    const std::string path = h().panelPath(kDD);
    if (path.empty()) return nullptr;
    eng::GameObject* obj = h().engine().find("UIRoot/" + path);
    return obj ? &obj->transform() : nullptr;
  }
  // Null when the popup, the path or the component is missing. The result belongs to the open
  // popup and should not be kept past its closing.
  template <class C>
  C* part(const char* path) {
    eng::Transform* p = page();
    eng::Transform* t = p ? p->find(path) : nullptr;
    return t ? t->gameObject().getComponent<C>() : nullptr;
  }
  game::RolvoRdmLottery* wheel() { return part<game::RolvoRdmLottery>(game::BaseUIRdmLottery::kWheel); }
  game::RolvoRdmLotteryEntry* entry() { return part<game::RolvoRdmLotteryEntry>(game::BaseUIRdmLottery::kWheelEntry); }
  // Empty when no tile is under the marker or the tile has no title; rest() turns that into 0,
  // which is none of the factors.
  std::string middleText() {
    auto* m = static_cast<game::LotteryItemViewsHolder*>(wheel()->middleHolder());
    return m && m->titleText ? m->titleText->text() : "";
  }
  // Frames until the stopped wheel has come to rest (its speed is zero; the snapper then glides
  // the nearest tile under the marker), and 0.4 s more; the multiplier under the marker.
  float rest() {
    // Waits for a speed of exactly zero, for at most 1200 frames.
    EXPECT_TRUE(h().runUntil([&] {
      auto* w = wheel();
      return w && w->velocity() == eng::Vec2{};
    }, 60 * 20));
    rig.advance(0.4);
    EXPECT_FALSE(wheel()->gameObject().getComponent<eng::ui::ListSnapper>()->isSnapping());
    // Positions count in tiles, so a tile centred under the marker gives a whole number.
    EXPECT_NEAR(wheel()->centrePosition(), std::round(wheel()->centrePosition()), 1e-3f) << "a tile under the marker";
    const std::string t = middleText();
    // Skips the leading x: "x1.2" is parsed from "1.2" and gives the same float as the literal
    // 1.2f, which lets the tests compare factors with ==.
    return t.size() > 1 ? std::strtof(t.c_str() + 1, nullptr) : 0.0f;
  }
  // Counts the payments since the events were last cleared, not their amount.
  std::size_t paid() const { return rig.raised<game::FXMoney>().size(); }
  bool paused() const { return game::AppManager::Ins().PauseSet().count(game::BaseUIRdmLottery::kPauseName) != 0; }
};

TEST_F(Multiplier, TheWheelShowsTheThreeMultipliersInTurnWrittenTheSameEverywhere) {
  open("PayPal", "LevelPP");
  auto* w = wheel();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->itemsCount(), 9);
  ASSERT_GE(w->visibleHolders().size(), 3u);
  for (auto* v : w->visibleHolders()) {
    auto* holder = static_cast<game::LotteryItemViewsHolder*>(v);
    const char* want[] = {"x1.1", "x1.2", "x1.3"};
    // The three texts repeat along the wheel: tile 4 has 4 % 3 = 1 and shows x1.2.
    EXPECT_EQ(holder->titleText->text(), want[v->itemIndex % 3]) << v->itemIndex;
  }
  EXPECT_TRUE(entry()->Running()) << "it spins before any press";
  // 1.2f is not exactly 1.2, so the text must be cut to one decimal place.
  EXPECT_EQ(game::LotteryNumber::Text(1.2f), "x1.2");
  EXPECT_EQ(game::LotteryNumber::Text(1.3f), "x1.3");
  auto* strip = part<game::ScrollToDraw>(game::BaseUIRdmLottery::kLotNumbers);
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(strip->Items.size(), 7u);
  // The strip follows the same turn: cell 3 gives 3 % 3 = 0 and x1.1, cell 5 gives 2 and x1.3.
  EXPECT_EQ(strip->Items[3]->NumberText->text(), "x1.1");
  EXPECT_EQ(strip->Items[5]->NumberText->text(), "x1.3");

  // The strip stands still until a draw starts; a draw ends on its chosen cell's multiplier.
  std::vector<float> drawn;
  strip->LotteryAction = [&](float m) { drawn.push_back(m); };
  rig.advance(1);
  EXPECT_TRUE(drawn.empty());
  strip->StartLottery();
  ASSERT_TRUE(h().runUntil([&] { return !drawn.empty(); }, 60 * 15));
  EXPECT_EQ(drawn[0], game::ScrollToDraw::multis[static_cast<std::size_t>(strip->LotteryIndex())]);
  // One more second shows that the callback comes once per draw and not on each later frame.
  rig.advance(1);
  EXPECT_EQ(drawn.size(), 1u);

  // Count requests: one more, one fewer, and never fewer than four.
  entry()->OnAddItemRequested(0);
  EXPECT_EQ(w->itemsCount(), 10);
  entry()->OnRemoveItemRequested(0);
  EXPECT_EQ(w->itemsCount(), 9);
  entry()->OnItemCountChangeRequested(2);
  EXPECT_EQ(w->itemsCount(), game::RolvoRdmLottery::MIN_ITEMS);
  EXPECT_TRUE(h().logContains("ChangeItemsCountWithChecksInternal count : 2, new count : 4"));
}

TEST_F(Multiplier, ADirectOfferIsStoppedForFreeAndCollectedTimesTheFactorShownASecondAfterRest) {
  auto f = open("PayPal", "LevelPP");
  ASSERT_TRUE(f.Direct);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnFreeCollect));
  EXPECT_FALSE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnCollect));
  EXPECT_EQ(h().panelText(kDD, game::BaseUIRdmLottery::kTxtNumAd), game::GameEx::FormatCash(f.Value, false));
  // Longer than the 3 s after which an advertisement offer shows this button.
  rig.advance(4);
  EXPECT_FALSE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnNoThanks)) << "never on a direct offer";

  const float before = RdmApi::GetCash("PayPal");
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnFreeCollect));
  EXPECT_TRUE(entry()->TriggerAction());
  EXPECT_FALSE(entry()->Running());
  // A second press changes nothing: the wheel slows on, undisturbed.
  for (int i = 0; i < 10; ++i) rig.frame();
  const float speed = std::abs(wheel()->velocity().x);
  // Guards the comparison below, since a wheel already at rest could not get slower.
  ASSERT_GT(speed, 0);
  h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnFreeCollect);
  // A press that started the stop again or pushed the wheel would show as a speed that has not
  // fallen.
  EXPECT_LT(std::abs(wheel()->velocity().x), speed);

  const float factor = rest();
  EXPECT_TRUE(factor == 1.1f || factor == 1.2f || factor == 1.3f) << factor;
  EXPECT_TRUE(h().panelActive(kDD, game::BaseUIRdmLottery::kFrameSelected));
  // rest() has already spent 0.4 s, so this reaches 0.85 s with the popup still open and unpaid.
  // The next 0.3 s reaches 1.15 s, which puts the payment at about one second.
  rig.advance(0.45);
  EXPECT_TRUE(h().isOpen(kDD));
  EXPECT_EQ(paid(), 0u);
  rig.advance(0.3);
  EXPECT_FALSE(h().isOpen(kDD));
  // The product is rounded before it is added: an offer of 2.31 at x1.2 is 2.772 and adds 2.77.
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), paidTo(before, f.Value * factor));
  EXPECT_EQ(paid(), 1u);
  EXPECT_FALSE(paused());
}

TEST_F(Multiplier, AnAdvertisementOfferWaitsForItsOwnReward) {
  auto f = open("PayPal", "FreePP");
  ASSERT_FALSE(f.Direct);
  EXPECT_FALSE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnFreeCollect));
  EXPECT_FALSE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnNoThanks));
  // With game time stopped, a delay counted in scaled time would never end, so the button proves
  // that its wait runs on unscaled time.
  rig.engine().setTimeScale(0);
  rig.advance(3.2);
  EXPECT_TRUE(h().panelActive(kDD, game::BaseUIRdmLottery::kBtnNoThanks)) << "3 s of real time";
  rig.engine().setTimeScale(1);

  // No advertisement ready: the toast, and the wheel spins on.
  rig.fake().setBool("hasReward", false);
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnCollect));
  auto tips = rig.raised<game::EventTipMessage>();
  ASSERT_EQ(tips.size(), 1u);
  // The expected text is the event's own default message.
  EXPECT_EQ(tips[0].Message, game::EventTipMessage().Message);
  // The refused press must not use up the stop, because the next press has to stop this same
  // wheel.
  EXPECT_TRUE(entry()->Running());
  rig.fake().setBool("hasReward", true);

  const float before = RdmApi::GetCash("PayPal");
  rig.fake().clearCalls();
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnCollect));
  const float factor = rest();
  // Together with the 0.4 s in rest() this passes the one-second wait, so the video has been asked
  // for by now.
  rig.advance(1.2);
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  // The video is asked for under the offer's unit, which is how its reward is told from another
  // placement's.
  EXPECT_EQ(shows[0].text(), f.UnitId);
  EXPECT_FLOAT_EQ(h().service<game::IAD>().IsRewardReady() ? 1 : 0, 1);

  // Another placement's reward pays nothing here.
  game::ADEvent other;
  other.UnitID = "Ad_Task";
  other.Status = game::ADStatus::GIVEN;
  // Sent as an event by hand, so the popup sees a GIVEN status whose unit is not its own.
  game::KorvexEx::Call(other);
  rig.frame();
  EXPECT_TRUE(h().isOpen(kDD));
  EXPECT_EQ(paid(), 0u);

  native("onReward");
  EXPECT_FALSE(h().isOpen(kDD));
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), paidTo(before, f.Value * factor));
  EXPECT_EQ(paid(), 1u);
  EXPECT_FALSE(fx().HasEvent(f.UnitId));
  // The close callback normally follows the reward and must not pay a second time.
  native("onRewardedVideoAdPlayClosed");
  EXPECT_EQ(paid(), 1u);
}

// How an advertisement for the stopped wheel ends (one fresh program per case).
struct EndCase {
  const char* name;
  // Names of SDK callbacks, sent in this order once the video has been asked for.
  std::vector<const char*> callbacks;
  bool pays;
};
struct Ending : Multiplier, ::testing::WithParamInterface<EndCase> {};

// Covers three endings, one of which does pay: a reward that comes after the close callback but
// within the grace time still counts.
TEST_P(Ending, AnAdvertisementThatEndsWithoutARewardClosesThePopupWithAToast) {
  const EndCase& c = GetParam();
  auto f = open("PayPal", "FreePP");
  const float before = RdmApi::GetCash("PayPal");
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnCollect));
  const float factor = rest();
  rig.advance(1.2);
  ASSERT_EQ(rig.fake().callsOf("showReward").size(), 1u);
  h().clearEvents();
  for (const char* cb : c.callbacks) native(cb);
  // The popup may stay open for the grace time to wait for a late reward, so its end is checked
  // only after that has passed.
  rig.advance(game::BaseUIRdmLottery::kRewardGraceSeconds + 0.2);
  EXPECT_FALSE(h().isOpen(kDD)) << "nothing left open on a stopped wheel";
  EXPECT_FALSE(paused());
  // Where nothing is paid the product is 0 and the balance must stay as it was.
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), paidTo(before, c.pays ? f.Value * factor : 0.0f));
  auto tips = rig.raised<game::EventTipMessage>();
  if (c.pays) {
    EXPECT_TRUE(tips.empty());
  } else {
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Message, game::BaseUIRdmLottery::kNoReward);
  }
  EXPECT_FALSE(fx().HasEvent(f.UnitId));
  native("onReward");  // a reward long after pays nothing
  EXPECT_FLOAT_EQ(RdmApi::GetCash("PayPal"), paidTo(before, c.pays ? f.Value * factor : 0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Multiplier, Ending,
    ::testing::Values(EndCase{"closed", {"onRewardedVideoAdPlayClosed"}, false},
                      EndCase{"failed", {"onRewardedVideoAdPlayFail"}, false},
                      EndCase{"closed_then_reward", {"onRewardedVideoAdPlayClosed", "onReward"}, true}),
    [](const ::testing::TestParamInfo<EndCase>& i) { return std::string(i.param.name); });

TEST_F(Multiplier, NoAdvertisementBecomingReadyClosesThePopup) {
  open("PayPal", "FreePP");
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnCollect));
  rest();
  // Cleared only after the wheel rests: the press itself needs a ready video, or it would be
  // refused with a toast and the wheel would spin on.
  rig.fake().setBool("hasReward", false);
  // The first 1.2 s leads past the wait after rest, and the other 3.5 s leaves the popup time to
  // give up on a video.
  rig.advance(1.2 + 3.5);
  EXPECT_FALSE(h().isOpen(kDD));
  EXPECT_EQ(paid(), 0u);
  EXPECT_FALSE(paused());
}

TEST_F(Multiplier, NoThanksShowsTheInterstitialAndCollectsNothing) {
  open("PayPal", "FreePP");
  // The button appears after 3 s and cannot be pressed earlier.
  rig.advance(3.2);
  rig.fake().clearCalls();
  ASSERT_TRUE(h().pressInPanel(kDD, game::BaseUIRdmLottery::kBtnNoThanks));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kDD));
  auto shows = rig.fake().callsOf("showInterstitial");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "Ad_Ins_CloseRdmPanel");
  EXPECT_EQ(paid(), 0u);
  EXPECT_FALSE(paused());
}

}  // namespace
