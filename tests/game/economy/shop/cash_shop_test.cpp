// The cash shops in the booted program: rows on a moved server clock, their live expiry and
// advance, and the redeem click.
#include <gtest/gtest.h>

#include "game/economy/app/app_manager.hpp"
#include "game/economy/cashout/ui_rdm_cashout.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "game/shell/config/game_const.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"

namespace {

using game::ERedeemState;
using game::RedeemData;
constexpr const char* kPP = "UIRdmShopPP";
constexpr const char* kAM = "UIRdmShopAM";

// Finds a row by its item's name. The result is null both when the shop is not open and when the
// item has no row, and the row belongs to the opened shop, so it has to be fetched again after
// each opening.
struct CashShop : economy_test::ShopRig {
  game::BaseItemShop* rowOf(const char* panel, const std::string& item) {
    auto* s = behaviour<game::ShopCore>(panel);
    if (!s) return nullptr;
    for (auto* r : s->Items())
      if (r->RdmItem().name == item) return r;
    return nullptr;
  }
};

// What a row shows for each stored order of PayPal g2 (worth 20) when the shop opens.
TEST_F(CashShop, OpeningTable) {
  // The three times are absolute server seconds, and 0 stands for a deadline that is not set.
  // Where view is null there is no row, and the value in shows is not checked.
  struct Case {
    const char* name;
    std::int64_t condi, active, disappear;
    int activeAds;
    ERedeemState shows;
    bool stored;  // the order is still in the record afterwards
    const char* view;  // none: the item has no row
  };
  const std::int64_t T = kNow;
  // A missed first deadline removes the order, while a missed second one renews it. A delivery
  // time equal to the present already counts as delivered. An order with no deadline at all is
  // kept, yet its row looks like one without an order.
  const Case cases[] = {
      {"none", 0, 0, 0, 0, ERedeemState::ENormal, false, "StateNormal"},
      {"ads_future", T + 100, 0, 0, 0, ERedeemState::EAdCondi, true, "StateAdCondi"},
      {"ads_past", T - 1, 0, 0, 0, ERedeemState::ENormal, false, "StateNormal"},
      {"active_past", T + 100, T - 1, 0, 33, ERedeemState::EActiveOrder, true, "StateActiveOrder"},
      {"delivery_future", T + 100, T + 100, T + 100, 80, ERedeemState::EWaitDes, true, "StateWaitDes"},
      // Delivered: the order stays stored and the item gets no row, so it is not cashed out again.
      {"delivery_past", T + 100, T + 100, T - 1, 80, ERedeemState::ENormal, true, nullptr},
      {"delivery_now", T + 100, T + 100, T, 80, ERedeemState::ENormal, true, nullptr},
      {"no_deadline", 0, 0, 0, 5, ERedeemState::ENormal, true, "StateNormal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record and the clock are set back for every case: an order left from the previous one
    // would change what the row shows, and the renewed deadline is compared with T exactly.
    shop().Entity.redeemDatas.clear();
    h().setServerTime(T);
    if (std::string(c.name) != "none") order("PayPal", "g2", c.condi, c.active, c.disappear, 0, c.activeAds);
    // Taken before the shop opens, to compare the pointer afterwards. It is null only for "none",
    // which has a view, so the branch without a row can dereference it.
    auto before = shop().GetRedeem("PayPal", "g2");
    open(kPP);
    EXPECT_EQ(shop().GetRedeem("PayPal", "g2") != nullptr, c.stored);
    auto* r = rowOf(kPP, "g2");
    if (!c.view) {
      EXPECT_EQ(r, nullptr);
      EXPECT_FALSE(h().panelActive(kPP, row("g2")));
      EXPECT_EQ(shop().GetRedeem("PayPal", "g2"), before) << "the same order, untouched";
      EXPECT_EQ(before->ExchangeTicksDiapper, c.disappear);
      EXPECT_NE(rowOf(kPP, "g1"), nullptr) << "the other items keep their rows";
      close(kPP);
      continue;
    }
    // An ASSERT, since every check below dereferences the row.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CurState(), c.shows);
    EXPECT_TRUE(h().panelActive(kPP, row("g2", c.view)));
    EXPECT_EQ(shop().GetRedeem("PayPal", "g2") != nullptr, c.stored);
    if (c.shows == ERedeemState::ENormal) {
      EXPECT_EQ(h().panelText(kPP, row("g2", "StateNormal/TxtCash")), "$20.00");
      EXPECT_TRUE(h().panelActive(kPP, row("g2", "StateNormal/BtnRedeem")));
      // The stored flag decides here, not the look: "ads_past" and "no_deadline" both show the
      // normal view, but only the second row still holds an order.
      EXPECT_EQ(r->Order() == nullptr, !c.stored) << "a removed order is let go by its row too";
    }
    if (c.shows == ERedeemState::EActiveOrder) {
      auto o = shop().GetRedeem("PayPal", "g2");
      // The case "active_past" starts with 33 videos and a deadline one second gone. Opening the
      // shop gives it a full new period and sets the count back to 0, so the text reads 0/80 and
      // the countdown stands just short of three days.
      EXPECT_EQ(o->ExchangeTicksActiveOrder, T + RedeemData::kActiveSeconds) << "renewed from now";
      EXPECT_EQ(o->AdNumberFastter, 0);
      EXPECT_EQ(h().panelText(kPP, row("g2", "StateActiveOrder/TxtProg")), "0/80");
      EXPECT_EQ(h().panelText(kPP, row("g2", "StateActiveOrder/TMCountDown")), "2d 23h 59m");
    }
    if (c.shows == ERedeemState::EWaitDes) {
      EXPECT_EQ(h().panelText(kPP, row("g2", "StateWaitDes/TxtWaitDesTip")), game::BaseItemShop::kWaitDesTip);
      EXPECT_EQ(h().panelText(kPP, row("g2", "StateWaitDes/TxtWaitDesCash")), "$20.00");
    }
    close(kPP);
  }
}

// The whole-balance item is listed only while an order for it exists. Its row shows the order's
// own 3.5, and that amount must not be written into the list shared by all openings, whose first
// entry still has to be 0 afterwards.
TEST_F(CashShop, TheWholeBalanceRowOnlyWithItsOrderAndWithTheAmountCashedOut) {
  open(kPP);
  EXPECT_EQ(rowOf(kPP, "AllAmount"), nullptr);
  close(kPP);
  order("PayPal", "AllAmount", kNow + 100, 0, 0, 0, 0, 3.5f);
  open(kPP);
  auto* r = rowOf(kPP, "AllAmount");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->CurState(), ERedeemState::EAdCondi);
  EXPECT_EQ(h().panelText(kPP, row("AllAmount", "StateAdCondi/TMCash")), "$3.50");
  EXPECT_EQ(game::GameConst::GetShopPPMayShowItems().front().value, 0.0f) << "the shared list is not changed";
}

// Both orders carry the item name g1 and the same lapsed deadline, so only the currency in the key
// tells them apart. The Amazon shop renews its own order and must leave the PayPal one with its
// old deadline and its 12 videos.
TEST_F(CashShop, AnAmazonOrderIsRenewedUnderItsOwnKey) {
  auto am = order("Amazon", "g1", kNow + 100, kNow - 5, 0, 15, 12);
  auto pp = order("PayPal", "g1", kNow + 100, kNow - 5, 0, 5, 12);
  open(kAM);
  EXPECT_EQ(am->ExchangeTicksActiveOrder, kNow + RedeemData::kActiveSeconds);
  EXPECT_EQ(am->AdNumberFastter, 0);
  EXPECT_EQ(pp->ExchangeTicksActiveOrder, kNow - 5) << "the PayPal order is not looked at";
  EXPECT_EQ(pp->AdNumberFastter, 12);
}

TEST_F(CashShop, WithoutTheServerClockNoDeadlineIsApplied) {
  // Two orders whose deadlines have passed by the clock's value: one would be removed and the
  // other renewed if the time were confirmed by the server.
  auto missed = order("PayPal", "g2", kNow - 100);
  auto lapsed = order("PayPal", "g3", kNow + 100, kNow - 100, 0, 60, 9);
  // The time endpoint stays silent, so the clock stays on its fallback.
  rig.server->script(redeem::Endpoint::Timestamp, redeem::ScriptedReply{.status = 500}, 1000);
  // The clock is given the usual time but marked as not confirmed, so the test depends on the mark
  // alone.
  game::TimeUtil::ServerTimeData()->SetInfo(false, kNow);
  open(kPP);
  EXPECT_EQ(shop().GetRedeem("PayPal", "g2"), missed) << "kept while the clock may be the device's";
  EXPECT_EQ(rowOf(kPP, "g2")->CurState(), ERedeemState::EAdCondi);
  EXPECT_EQ(lapsed->AdNumberFastter, 9);
  EXPECT_EQ(h().panelText(kPP, row("g2", "StateAdCondi/TMCountDown")), "0m 0s") << "a passed deadline reads 0";
  rig.advance(2.0);
  EXPECT_EQ(shop().GetRedeem("PayPal", "g2"), missed);
  close(kPP);
  // Nor does the coordinator's advance on a watched advertisement.
  game::TimeUtil::ServerTimeData()->SetInfo(false, kNow);
  given();
  EXPECT_EQ(shop().GetRedeem("PayPal", "g2"), missed);
  // Makes sure the clock was still unconfirmed at the end; had it been synchronised meanwhile, the
  // checks around it would show nothing.
  EXPECT_FALSE(game::TimeUtil::ServerTimeData()->succeeded());
  EXPECT_EQ(lapsed->AdNumberFastter, 10) << "counted, not renewed";
}

// The deadline is two seconds away: after one second the order still waits, after four it has
// lapsed. The same row is used throughout, so it has to change its own view without a reopening.
TEST_F(CashShop, LiveExpiryWhileTheShopIsOpen) {
  order("PayPal", "g2", kNow + 2);
  open(kPP);
  auto* r = rowOf(kPP, "g2");
  ASSERT_EQ(r->CurState(), ERedeemState::EAdCondi);
  rig.advance(1.0);
  EXPECT_EQ(r->CurState(), ERedeemState::EAdCondi);
  rig.advance(3.0);
  EXPECT_EQ(r->CurState(), ERedeemState::ENormal);
  EXPECT_EQ(shop().GetRedeem("PayPal", "g2"), nullptr);
  EXPECT_TRUE(h().panelActive(kPP, row("g2", "StateNormal/BtnRedeem")));
}

// The row follows the counts while it is shown. The fifth video ends the first stage, and the next
// count starts from 0/80 instead of carrying the five over.
TEST_F(CashShop, LiveAdvanceWhileTheShopIsOpen) {
  order("PayPal", "g1", kNow + 1000);
  open(kPP);
  auto* r = rowOf(kPP, "g1");
  ASSERT_EQ(r->CurState(), ERedeemState::EAdCondi);
  EXPECT_EQ(h().panelText(kPP, row("g1", "StateAdCondi/TxtAdProg")), "0/5");
  given(4);
  EXPECT_EQ(h().panelText(kPP, row("g1", "StateAdCondi/TxtAdProg")), "4/5");
  EXPECT_EQ(r->CurState(), ERedeemState::EAdCondi);
  given();
  EXPECT_EQ(r->CurState(), ERedeemState::EActiveOrder);
  EXPECT_EQ(h().panelText(kPP, row("g1", "StateActiveOrder/TxtProg")), "0/80");
  // Cleared before the last 80 videos, so the list at the end holds every tip they raised: none
  // from the first 79 and one from the last.
  h().clearEvents();
  given(79);
  EXPECT_EQ(r->CurState(), ERedeemState::EActiveOrder);
  EXPECT_EQ(h().panelText(kPP, row("g1", "StateActiveOrder/TxtProg")), "79/80");
  given();
  EXPECT_EQ(r->CurState(), ERedeemState::EWaitDes);
  EXPECT_EQ(tips(), std::vector<std::string>{game::AppManager::kDeliveryTip}) << "one toast";
}

// Under the sanitizers: an order taken out of the record behind an open row, then every path
// that refreshes the row.
TEST_F(CashShop, ARemovedOrderAndLaterRefreshesTouchNoFreedMemory) {
  order("PayPal", "g1", kNow + 1000);
  order("PayPal", "g2", kNow + 1000, kNow + 1000);
  open(kPP);
  // The rows were built from these orders and are still on screen when the record lets go of them.
  shop().Entity.redeemDatas.clear();
  shop().UpdateEntity();
  game::KorvexEx::Call(game::EventRedeemAdNumberRefresh{});
  game::KorvexEx::Call(game::EventRedeemOneItem{"g1"});
  given(3);
  rig.advance(2.0);
  EXPECT_EQ(rowOf(kPP, "g1")->CurState(), ERedeemState::ENormal) << "re-read after the cash-out event";
  close(kPP);
  // The same events once more with the shop closed: a handler still registered by a destroyed row
  // or panel would run here.
  game::KorvexEx::Call(game::EventRedeemAdNumberRefresh{});
  game::KorvexEx::Call(game::EventRedeemOneItem{"g2"});
  game::KorvexEx::Call(game::FXMoney("PayPal", 1));
  rig.advance(2.0);
}

// A balance of 4.99 is 499 cents against a price of 500, so the click gives a tip and opens
// nothing. At exactly 500 cents the cash-out screen opens and receives the clicked item.
TEST_F(CashShop, TheRedeemClickComparesWholeCents) {
  setCash("PayPal", 4.99f);
  open(kPP);
  h().clearEvents();
  ASSERT_TRUE(h().pressInPanel(kPP, row("g1", "StateNormal/BtnRedeem")));
  rig.frame();
  EXPECT_FALSE(h().isOpen(game::UIRdmCashoutPP::kClassName));
  EXPECT_EQ(tips(), std::vector<std::string>{"Not enought money"});
  setCash("PayPal", 5.0f);
  ASSERT_TRUE(h().pressInPanel(kPP, row("g1", "StateNormal/BtnRedeem")));
  rig.frame();
  rig.frame();
  ASSERT_TRUE(h().isOpen(game::UIRdmCashoutPP::kClassName));
  auto* c = behaviour<game::UIRdmCashoutPP>(game::UIRdmCashoutPP::kClassName);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->Item().has_value());
  EXPECT_EQ(c->Item()->name, "g1");
}

// The pause is entered under the name BaseUIRdmShop and not under the panel's own name, so it has
// to be looked up by that one. Closing by the return button must take it out again, or the board
// would stay paused.
TEST_F(CashShop, TheShopShowsTicketsAndBalanceAndPausesTheBoard) {
  setCash("PayPal", 12.5f);
  global().AddTick();
  global().AddTick();
  open(kPP);
  EXPECT_EQ(h().panelText(kPP, "Panel/Top/LablePP/title"), "$12.50");
  EXPECT_EQ(h().panelText(kPP, "Panel/Top/LabelTick/title"), "2");
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("BaseUIRdmShop"), 1u);
  setCash("PayPal", 20);
  // An event with the amount 0 still makes the title read the balance again, so $20.00 comes from
  // the record and not from adding the event's amount to the old text.
  game::KorvexEx::Call(game::FXMoney("PayPal", 0));
  EXPECT_EQ(h().panelText(kPP, "Panel/Top/LablePP/title"), "$20.00");
  ASSERT_TRUE(h().pressInPanel(kPP, "Panel/BtnReturn"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("BaseUIRdmShop"), 0u);
}

// Pressing the button has two effects, the notice closing and the shop opening, and the frames let
// both finish before they are checked.
TEST_F(CashShop, TheCompletionNoticeOpensThePayPalShop) {
  open("UIRdmCompletePP");
  ASSERT_TRUE(h().pressInPanel("UIRdmCompletePP", "Panel/BtnOk"));
  rig.frame();
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRdmCompletePP"));
  EXPECT_TRUE(h().isOpen(kPP));
}

}  // namespace
