// Redeem orders: the advertisement need, the state views' progress and countdowns, the failure
// report, and one order's whole life from the cash-out to the item offered again.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/cashout/ui_rdm_cashout.hpp"
#include "game/economy/redeem/rdm_helper.hpp"
#include "game/economy/redeem/rdm_util.hpp"
#include "game/economy/redeem/redeem_item_state.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"

namespace {

using game::RdmNS::RdmItem;

// The need is looked up by condition name, not by position: "show_ad_number" stands second here
// and its 5 still comes back. The item's order is read again afterwards because the lookup must
// leave the list as it was. The last argument is the fallback, so an item without conditions
// returns 7.
TEST(RdmHelper, TheShowAdNumberConditionWhateverItsPlace) {
  const RdmItem item{"PayPal", "g3", 50, {{"active_day", 3, "", ">="}, {"show_ad_number", 5, "", ">="}}};
  EXPECT_EQ(game::RdmHelper::GetConditionNumber(item, "show_ad_number", 0), 5);
  EXPECT_EQ(item.conditions[0].name, "active_day");
  EXPECT_EQ(item.conditions[1].name, "show_ad_number");
  EXPECT_EQ(game::RdmHelper::GetConditionNumber(RdmItem{"PayPal", "g1", 5, {}}, "show_ad_number", 7), 7);
}

// The share is held between 0 and 1. A need of 0 counts as met, because dividing 0 by 0 would give
// NaN and a bar cannot be filled by that; 2 of 5 gives 0.4, 9 of 5 stops at 1 and -1 of 5 stops at
// 0.
TEST(RedeemAdShare, ANeedOfZeroIsMetNotNaN) {
  EXPECT_FLOAT_EQ(game::RedeemAdShare(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(game::RedeemAdShare(3, 0), 1.0f);
  EXPECT_FLOAT_EQ(game::RedeemAdShare(2, 5), 0.4f);
  EXPECT_FLOAT_EQ(game::RedeemAdShare(9, 5), 1.0f);
  EXPECT_FLOAT_EQ(game::RedeemAdShare(-1, 5), 0.0f);
}

// Builds the two order views by hand instead of through the shop, so that Init, the countdown and
// the advertisement click can be tested without a row around them.
struct Views : economy_test::ShopRig {
  eng::GameObject* root() {
    // Made on first use and then shared as the parent of all the labels, images and views that one
    // test creates.
    if (!root_) root_ = rig.engine().createObject("ViewsUnderTest");
    return root_;
  }
  eng::ui::Label* newLabel() { return rig.engine().createObject("L", &root()->transform())->addComponent<eng::ui::Label>(); }
  eng::ui::Image* newImage() { return rig.engine().createObject("I", &root()->transform())->addComponent<eng::ui::Image>(); }
  // The view's public fields have to be filled before Init, which writes texts and fill amounts
  // through them. Each field gets an object of its own, so a value read back can only have come
  // from that field.
  game::RedeemItemStatePPCondi* condiView() {
    auto* v = rig.engine().createObject("Condi", &root()->transform())->addComponent<game::RedeemItemStatePPCondi>();
    v->TMCash = newLabel();
    v->TMCountDown = newLabel();
    v->TxtCondiTip = newLabel();
    v->TxtAdProg = newLabel();
    v->ItemProg = newImage();
    v->AdProg = newImage();
    return v;
  }
  // The same wiring for the stage after activation, where one text and two bars, ProgTop and
  // ProgBot, carry the progress.
  game::RedeemItemStateActiveOrder_PP* activeView() {
    auto* v = rig.engine().createObject("Active", &root()->transform())->addComponent<game::RedeemItemStateActiveOrder_PP>();
    v->TMCash = newLabel();
    v->TMCountDown = newLabel();
    v->TxtCondiTip = newLabel();
    v->TxtProg = newLabel();
    v->ProgTop = newImage();
    v->ProgBot = newImage();
    return v;
  }
  eng::GameObject* root_ = nullptr;
};

// The first bar shows the stage's own share, the second the progress over both stages, each of
// which fills half. So 2/5 while waiting gives 0.4 and 0.4 / 2 = 0.2, and 40/80 once active gives
// 0.5 and 0.5 + 0.5 / 2 = 0.75. RefreshAdNum returns whether the need is reached.
TEST_F(Views, ProgressTable) {
  struct Case {
    const char* name;
    bool active;
    int n, need;
    const char* text;
    float first, second;  // condition: AdProg, ItemProg; active: ProgTop, ProgBot
    bool reached;
  };
  const Case cases[] = {
      {"condition 2/5", false, 2, 5, "2/5", 0.4f, 0.2f, false},
      {"condition 5/5", false, 5, 5, "5/5", 1.0f, 0.5f, true},
      {"condition need 0", false, 0, 0, "0/0", 1.0f, 0.5f, true},
      {"active 40/80", true, 40, 80, "40/80", 0.5f, 0.75f, false},
      {"active 0/80", true, 0, 80, "0/80", 0.0f, 0.5f, false},
      {"active 80/80", true, 80, 80, "80/80", 1.0f, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same number goes into both advertisement counts, since each view reads the count of its
    // own stage. Only the active rows get a second deadline.
    auto o = order("PayPal", "g1", kNow + 100, c.active ? kNow + 100 : 0, 0, c.n, c.n);
    RdmItem item{"PayPal", "g1", 5, {}};
    // A need of 0 is expressed by leaving the condition out, so that row also covers an item with
    // no advertisement condition at all.
    if (c.need > 0) item.conditions.push_back({"show_ad_number", c.need, "", ">="});
    if (c.active) {
      auto* v = activeView();
      v->Init(item, o);
      EXPECT_EQ(v->TxtProg->text(), c.text);
      EXPECT_FLOAT_EQ(v->ProgTop->fillAmount(), c.first);
      EXPECT_FLOAT_EQ(v->ProgBot->fillAmount(), c.second);
      EXPECT_EQ(v->RefreshAdNum(), c.reached);
      // The tip names the whole need, not what is left: it reads 80 in all three active rows,
      // whether 0, 40 or 80 videos are counted.
      EXPECT_EQ(v->TxtCondiTip->text(), "Watch <color=#3cae01> 80</color> videos to apply directly without waiting");
    } else {
      auto* v = condiView();
      v->Init(item, o);
      EXPECT_EQ(v->TxtAdProg->text(), c.text);
      EXPECT_FLOAT_EQ(v->AdProg->fillAmount(), c.first);
      EXPECT_FLOAT_EQ(v->ItemProg->fillAmount(), c.second);
      EXPECT_EQ(v->RefreshAdNum(), c.reached);
      EXPECT_EQ(v->TMCash->text(), "$5.00");
    }
  }
}

// A span of 3725 seconds is 1h 2m 5s, and the text already reads one second less. A passed
// deadline is shown as zero and never as a negative time, and ShowTicks then returns false. The
// second Init on the same view must replace everything the first one left.
TEST_F(Views, CountdownsOfAFutureAndAPassedDeadline) {
  const RdmItem item{"PayPal", "g1", 5, {{"show_ad_number", 5, "", ">="}}};
  auto* v = condiView();
  v->Init(item, order("PayPal", "g1", kNow + 3725));
  EXPECT_EQ(v->TMCountDown->text(), "1h 2m 4s");
  EXPECT_TRUE(v->ShowTicks());
  v->Init(item, order("PayPal", "g1", kNow - 100));
  EXPECT_EQ(v->TMCountDown->text(), "0m 0s");
  EXPECT_FALSE(v->ShowTicks());
  auto* a = activeView();
  a->Init(item, order("PayPal", "g1", kNow, kNow - 1));
  EXPECT_EQ(a->TMCountDown->text(), "0m 0s");
  EXPECT_FALSE(a->ShowTicks());
}

// With no video ready the two views differ: the waiting view gives its tip within the click, while
// the active view raises the loading mask and gives the tip only later. Once a video is ready, the
// click leads to exactly one showReward call.
TEST_F(Views, TheAdvertisementButtons) {
  rig.fake().setBool("hasReward", false);
  auto* v = condiView();
  h().clearEvents();
  v->OnADClick();
  EXPECT_EQ(tips(), std::vector<std::string>{"NO ADS"}) << "at once";
  EXPECT_EQ(rig.count("EventToUIActiveLoading"), 0u);
  h().clearEvents();
  activeView()->OnADClick();
  rig.frame();
  EXPECT_TRUE(tips().empty());
  ASSERT_FALSE(rig.raised<game::EventToUIActiveLoading>().empty());
  EXPECT_TRUE(rig.raised<game::EventToUIActiveLoading>().front().Active) << "waits under the loading mask";
  // Long enough for the wait under the mask to run out without a video, after which the same tip
  // appears.
  rig.advance(3.5);
  EXPECT_EQ(tips(), std::vector<std::string>{"NO ADS"});
  rig.fake().setBool("hasReward", true);
  rig.fake().clearCalls();
  v->OnADClick();
  rig.frame();
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "RedeemAD");
}

TEST_F(Views, TheFailureReport) {
  // The flag is static and would carry over into later tests, so it is on for this one call and
  // off again before the first ASSERT, which could leave the test early.
  game::ZeltraSDKNS::ZeltraSDKBase::debug = true;
  h().clearEvents();
  game::RdmUtil::OnFailHandler(500, "HTTP 500");
  game::ZeltraSDKNS::ZeltraSDKBase::debug = false;
  auto loading = rig.raised<game::EventToUIActiveLoading>();
  ASSERT_EQ(loading.size(), 1u);
  EXPECT_FALSE(loading[0].Active);
  EXPECT_EQ(tips(), std::vector<std::string>{"Server not responding"});
  EXPECT_TRUE(h().logContains("submit fail 500 HTTP 500"));
  EXPECT_EQ(game::RdmUtil::GetRdmItemByIndex("PayPal", "g2")->value, 20.0f) << "matched by name";
  EXPECT_FALSE(game::RdmUtil::GetRdmItemByIndex("PayPal", "g9").has_value());
}

// Submit "g1", five advertisements activate it, 80 more send it to delivery; fifteen days later
// the order is delivered: it stays stored and the item is not cashed out again.
TEST_F(Views, TheWholeLifeOfAnOrder) {
  // The balance of 6 covers g1's price of 5. The e-mail is stored beforehand because a cash-out
  // without an account leads to the account screen first.
  setCash("PayPal", 6);
  global().AddTick();
  global().UpdatePPEmail("player@example.com");
  open("UIRdmCashoutPP", fw::Args::of(*game::RdmUtil::GetRdmItemByIndex("PayPal", "g1")));
  ASSERT_TRUE(h().pressInPanel("UIRdmCashoutPP", "Panel/BtnCashout"));
  rig.frame();
  ASSERT_EQ(rig.server->reviews().size(), 1u);
  auto o = shop().GetRedeem("PayPal", "g1");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetRedeemState(), game::ERedeemState::EAdCondi);
  given(4);
  EXPECT_EQ(o->GetRedeemState(), game::ERedeemState::EAdCondi);
  given();
  EXPECT_EQ(o->GetRedeemState(), game::ERedeemState::EActiveOrder);
  // Each stage's deadline runs from the moment the stage begins, not from the submission, so the
  // expected value is built from the present server time.
  EXPECT_EQ(o->ExchangeTicksActiveOrder, now() + game::RedeemData::kActiveSeconds);
  given(80);
  EXPECT_EQ(o->GetRedeemState(), game::ERedeemState::EWaitDes);
  // Copied out now, so that the later checks can prove that neither the opened shops nor the
  // passed deadline rewrote it.
  const std::int64_t delivered = o->ExchangeTicksDiapper;
  EXPECT_EQ(delivered, now() + game::RedeemData::kDeliverySeconds);
  open("UIRdmShopPP");
  EXPECT_TRUE(h().panelActive("UIRdmShopPP", row("g1", "StateWaitDes")));
  close("UIRdmShopPP");
  // Delivered while the shop is open: the row waits out the visit, the order stays.
  open("UIRdmShopPP");
  // One second past the delivery, with the shop already open; the two seconds that follow let the
  // open row notice the passed deadline.
  h().setServerTime(delivered + 1);
  rig.advance(2.0);
  EXPECT_EQ(shop().GetRedeem("PayPal", "g1"), o);
  close("UIRdmShopPP");
  open("UIRdmShopPP");
  EXPECT_FALSE(h().panelActive("UIRdmShopPP", row("g1"))) << "no row for a delivered gift card";
  EXPECT_TRUE(h().panelActive("UIRdmShopPP", row("g2", "StateNormal/BtnRedeem")));
  EXPECT_EQ(shop().GetRedeem("PayPal", "g1"), o);
  EXPECT_EQ(o->ExchangeTicksDiapper, delivered);
  close("UIRdmShopPP");
  // Nor through the cash-out screen opened with the item.
  setCash("PayPal", 5);
  // With 5 in the balance and another ticket in hand, a lack of either cannot explain the refusal
  // that follows.
  global().AddTick();
  h().clearEvents();
  open("UIRdmCashoutPP", fw::Args::of(*game::RdmUtil::GetRdmItemByIndex("PayPal", "g1")));
  ASSERT_TRUE(h().pressInPanel("UIRdmCashoutPP", "Panel/BtnCashout"));
  rig.frame();
  EXPECT_EQ(tips(), std::vector<std::string>{game::UIRdmCashoutPP::kOrderDelivered});
  EXPECT_EQ(rig.server->reviews().size(), 1u) << "nothing sent";
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 5.0f);
  EXPECT_EQ(shop().GetRedeem("PayPal", "g1"), o);
  EXPECT_FALSE(shop().UpdateCanCashout()) << "only g1 is affordable, and it is delivered";
}

}  // namespace
