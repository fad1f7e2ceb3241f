// The cash-out, account, waiting and ticket-tip screens against the loopback redeem server.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/ui/input_field.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/cashout/account_email.hpp"
#include "game/economy/cashout/ui_rdm_account.hpp"
#include "game/economy/cashout/ui_rdm_cashout.hpp"
#include "game/economy/cashout/ui_rdm_coupon_tip.hpp"
#include "game/economy/cashout/ui_rdm_wallet_pre.hpp"
#include "game/economy/redeem/rdm_util.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"

namespace {

using game::AccountEmail;
using redeem::Endpoint;
using redeem::ScriptedReply;
// Panel names of the PayPal and Amazon cash-out screens. The same strings serve to open a screen,
// press its buttons, read its texts and ask whether it is still open.
constexpr const char* kPP = "UIRdmCashoutPP";
constexpr const char* kAM = "UIRdmCashoutAM";

// Shared steps for the tests below. A test first sets balance, tickets and e-mail with ready(),
// then opens a cash-out screen, presses its button and runs rig.frame() so that the server's
// answer reaches the client before anything is checked.
struct Cashout : economy_test::ShopRig {
  game::RdmNS::RdmItem item(const char* currency, const char* name) {
    // The lookup result is dereferenced unchecked, so the name must be one the catalogue of that
    // currency holds. The item comes back by value, which lets a test change its copy, as the
    // zero-value case does.
    return *game::RdmUtil::GetRdmItemByIndex(currency, name);
  }
  // Hands the screen one particular item. Opening the same screen with no arguments takes another
  // path, the offer of the whole balance.
  void openWith(const char* screen, const game::RdmNS::RdmItem& i) { open(screen, fw::Args::of(i)); }
  bool press(const char* screen) { return h().pressInPanel(screen, "Panel/BtnCashout"); }
  // Sets the balance outright but adds tickets to those already held, and a null e-mail leaves the
  // stored one as it was. A loop that calls this again must therefore clear the leftovers itself
  // or count them in.
  void ready(float cash = 6, int tickets = 1, const char* email = "player@example.com") {
    setCash("PayPal", cash);
    for (int i = 0; i < tickets; ++i) global().AddTick();
    if (email) global().UpdatePPEmail(email);
  }
};

TEST_F(Cashout, GuardTable) {
  // One row of the guard table. Exactly one of opens and tip is set: a missing ticket or e-mail
  // leads to another screen, a short balance to a toast.
  struct Case {
    const char* name;
    int tickets;
    const char* email;
    float cash;
    const char* opens;  // screen that opens, or none
    const char* tip;    // toast, or none
  };
  // With neither ticket nor e-mail the ticket screen opens, so the ticket is asked for first. The
  // last row has both, which leaves the balance as the one failing condition: $4.99 against the
  // $5.00 price of g1.
  const Case cases[] = {
      {"no ticket, no e-mail", 0, nullptr, 6, "UIRdmCouponTip", nullptr},
      {"no ticket, an e-mail", 0, "a@b.co", 6, "UIRdmCouponTip", nullptr},
      {"a ticket, no e-mail", 1, nullptr, 6, "UIRdmAccountPP", nullptr},
      {"a ticket, an empty e-mail", 1, "", 6, "UIRdmAccountPP", nullptr},
      {"the balance fell below the item", 1, "a@b.co", 4.99f, nullptr, "Not enought money"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (global().RedeemTickCount() > 0) global().SubTick();
    // A null e-mail in ready() stores nothing, so without this reset the address from the second
    // row would still be there in the third, and the account screen would have no reason to open.
    global().Entity.PPEmail.reset();
    ready(c.cash, c.tickets, c.email);
    openWith(kPP, item("PayPal", "g1"));
    // Drops what opening the screen raised, so that the toasts and event counts below come from
    // the press alone.
    h().clearEvents();
    ASSERT_TRUE(press(kPP));
    rig.frame();
    if (c.opens) {
      EXPECT_TRUE(h().isOpen(c.opens));
    }
    if (c.tip) {
      EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
    }
    EXPECT_TRUE(h().isOpen(kPP));
    // The loading mask must not appear even briefly: the guards stop the press before a request is
    // begun.
    EXPECT_EQ(rig.count("EventToUIActiveLoading"), 0u);
    EXPECT_TRUE(rig.server->reviews().empty()) << "nothing sent";
    for (const char* s : {kPP, "UIRdmCouponTip", "UIRdmAccountPP"}) ui().CloseUI(s, {});
    rig.frame();
  }
}

TEST_F(Cashout, ASuccessStoresTheOrderSpendsATicketAndCloses) {
  ready(6, 2);
  openWith(kPP, item("PayPal", "g1"));
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtCash"), "$5.00");
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtEmail"), "player@example.com");
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtCurCondi"),
            "You have collect <color=#00FF00>$6.00</color> please confirm\n Your PayPal account");
  // The pause is held under the name BaseRdmCashout, not under the panel's own name. It has to be
  // gone again once the screen closes, or the game would stay paused.
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("BaseRdmCashout"), 1u);
  h().clearEvents();
  ASSERT_TRUE(press(kPP));
  rig.frame();
  auto reviews = rig.server->reviews();
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0].email, "player@example.com");
  EXPECT_EQ(reviews[0].account, "player@example.com");
  EXPECT_EQ(reviews[0].itemName, "g1");
  // The $5.00 item is taken from the $6.00 balance, which leaves $1.00.
  EXPECT_FLOAT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 1.0f);
  EXPECT_EQ(global().RedeemTickCount(), 1);
  auto o = shop().GetRedeem("PayPal", "g1");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->ExchangeTicksCondi, now() + game::RedeemData::kCondiSeconds);
  EXPECT_FLOAT_EQ(o->RedeemCashAmount, 5.0f);
  EXPECT_TRUE(global().IsUsedCashoutAllPP());
  EXPECT_EQ(tips(), std::vector<std::string>{"Your redeem request has been submitted.\r\ng1"});
  auto loading = rig.raised<game::EventToUIActiveLoading>();
  // One event puts the mask up and one takes it down. A missing second event would leave the mask
  // over the screen.
  ASSERT_EQ(loading.size(), 2u);
  EXPECT_TRUE(loading[0].Active);
  EXPECT_FALSE(loading[1].Active);
  auto money = rig.raised<game::FXMoney>();
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0].Currency, "PayPal");
  EXPECT_EQ(money[0].Money, 0.0f);
  auto one = rig.raised<game::EventRedeemOneItem>();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].RdmName, "g1");
  // The order, the debit and the events are checked after the first frame; the close is looked at
  // after one frame more.
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("BaseRdmCashout"), 0u);
  EXPECT_FALSE(h().logContains("player@example.com")) << "the e-mail is never logged";
}

TEST_F(Cashout, TheOpeningSoundPlaysOnceAndNotAgainAtTheClose) {
  // The cast is to a reference, so a device of another type throws here instead of giving a null
  // pointer to trip over later.
  auto& audio = dynamic_cast<eng::NullAudioDevice&>(eng::AudioSystem::of(h().engine()).device());
  auto opens = [&] {
    std::size_t n = 0;
    for (const auto& e : audio.plays()) n += e.clipName == "ui_pop_open";
    return n;
  };
  ready();
  // The device keeps a running list of plays, so the test compares with a count taken just before
  // the screen opens rather than with a fixed number.
  const std::size_t before = opens();
  openWith(kPP, item("PayPal", "g1"));
  EXPECT_EQ(opens(), before + 1);
  close(kPP);
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_EQ(opens(), before + 1);
}

TEST_F(Cashout, ARefusalOrAServerErrorStoresNothing) {
  // The first reply is an answer that says no, the second a failed request. Both must end in the
  // same toast, and the refusal's own text is not shown to the player.
  const ScriptedReply replies[] = {ScriptedReply{.refusal = "too soon"}, ScriptedReply{.status = 500}};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.status);
    ready(6, 1);
    // Read after ready(), because the ticket of the first pass was not spent and the second pass
    // adds another to it.
    const int tickets = global().RedeemTickCount();
    rig.server->script(Endpoint::Submit, reply);
    openWith(kPP, item("PayPal", "g1"));
    h().clearEvents();
    ASSERT_TRUE(press(kPP));
    rig.frame();
    EXPECT_EQ(shop().GetRedeem("PayPal", "g1"), nullptr);
    EXPECT_EQ(global().RedeemTickCount(), tickets);
    EXPECT_FALSE(global().IsUsedCashoutAllPP());
    EXPECT_FLOAT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 6.0f);
    EXPECT_EQ(tips(), std::vector<std::string>{"Server not responding"});
    auto loading = rig.raised<game::EventToUIActiveLoading>();
    // Stops the test on an empty list, since back() on an empty vector is undefined.
    ASSERT_FALSE(loading.empty());
    EXPECT_FALSE(loading.back().Active);
    EXPECT_TRUE(h().isOpen(kPP));
    EXPECT_TRUE(interactable(kPP, "Panel/BtnCashout")) << "free for another try";
    close(kPP);
  }
}

TEST_F(Cashout, ADoublePressSendsOneRequestAndDebitsOnce) {
  // Money and tickets for two cash-outs, so a second request would not be stopped for lack of
  // either. One debit leaves 12 - 5 = $7.00; two would leave $2.00.
  ready(12, 2);
  // Holding the reply keeps the first request in flight while the further presses arrive.
  rig.server->script(Endpoint::Submit, ScriptedReply{.hold = true});
  openWith(kPP, item("PayPal", "g1"));
  h().clearEvents();
  ASSERT_TRUE(press(kPP));
  EXPECT_FALSE(interactable(kPP, "Panel/BtnCashout"));
  // The result is ignored on purpose: the button is already disabled, and what matters is how many
  // requests reach the server.
  h().pressInPanel(kPP, "Panel/BtnCashout");
  // Calls the handler directly, past the disabled button, so the screen's own check for a request
  // in flight is tried as well.
  behaviour<game::UIRdmCashoutPP>(kPP)->OnCashoutClick();
  // Waits until the server really holds the request. Releasing before it has arrived would let go
  // of nothing.
  ASSERT_TRUE(rig.server->waitForHeld(1, std::chrono::milliseconds(5000)));
  rig.server->releaseHeld();
  rig.frame();
  std::size_t submits = 0;
  for (auto& r : rig.server->requests())
    if (r.endpoint == Endpoint::Submit) ++submits;
  EXPECT_EQ(submits, 1u);
  EXPECT_EQ(rig.server->reviews().size(), 1u);
  EXPECT_FLOAT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 7.0f);
  EXPECT_EQ(global().RedeemTickCount(), 1);
  EXPECT_EQ(tips(), std::vector<std::string>{"Your redeem request has been submitted.\r\ng1"});
}

// The server accepts after the player closed the screen: it has paid, so the device records the
// order, spends the ticket and uses up the whole-balance offer all the same.
TEST_F(Cashout, AnAcceptanceAfterTheScreenClosedIsStillRecorded) {
  ready(6, 2);
  rig.server->script(Endpoint::Submit, ScriptedReply{.hold = true});
  openWith(kPP, item("PayPal", "g1"));
  h().clearEvents();
  ASSERT_TRUE(press(kPP));
  ASSERT_TRUE(rig.server->waitForHeld(1, std::chrono::milliseconds(5000)));
  ui().CloseUI(kPP, {});
  // These frames let the close take effect while the reply is still held; rig.frame() follows only
  // after the release.
  h().frame(1.0 / 60.0);
  h().frame(1.0 / 60.0);
  ASSERT_FALSE(h().isOpen(kPP));
  EXPECT_EQ(shop().GetRedeem("PayPal", "g1"), nullptr) << "nothing before the answer";
  rig.server->releaseHeld();
  rig.frame();
  ASSERT_EQ(rig.server->reviews().size(), 1u);
  EXPECT_FLOAT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 1.0f);
  auto o = shop().GetRedeem("PayPal", "g1");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->ExchangeTicksCondi, now() + game::RedeemData::kCondiSeconds);
  EXPECT_FLOAT_EQ(o->RedeemCashAmount, 5.0f);
  EXPECT_EQ(global().RedeemTickCount(), 1);
  EXPECT_TRUE(global().IsUsedCashoutAllPP());
  EXPECT_EQ(tips(), std::vector<std::string>{"Your redeem request has been submitted.\r\ng1"});
  auto loading = rig.raised<game::EventToUIActiveLoading>();
  ASSERT_FALSE(loading.empty());
  EXPECT_FALSE(loading.back().Active) << "the mask comes off";
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("BaseRdmCashout"), 0u);
  open("UIRdmShopPP");
  EXPECT_TRUE(h().panelActive("UIRdmShopPP", row("g1", "StateAdCondi"))) << "the shop follows the order";
}

TEST_F(Cashout, TheWholeBalanceOfferAndItsAbsence) {
  ready(3.25f, 1);
  // With no item given, the screen makes up its own, AllAmount, priced at the current balance of
  // $3.25.
  open(kPP);
  auto* c = behaviour<game::UIRdmCashoutPP>(kPP);
  ASSERT_TRUE(c && c->Item());
  EXPECT_EQ(c->Item()->name, "AllAmount");
  EXPECT_EQ(h().panelText(kPP, "Panel/TxtCash"), "$3.25");
  ASSERT_TRUE(press(kPP));
  rig.frame();
  rig.frame();
  EXPECT_EQ(rig.server->reviews().size(), 1u);
  EXPECT_TRUE(global().IsUsedCashoutAllPP());
  EXPECT_TRUE(shop().GetRedeem("PayPal", "AllAmount"));
  EXPECT_FALSE(h().isOpen(kPP));
  // Used: opened bare again, it gives way to the shop.
  setCash("PayPal", 2);
  // The balance is above zero again, so it is the used-up offer, not an empty balance, that sends
  // the player on to the shop.
  open(kPP);
  rig.frame();
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_TRUE(h().isOpen("UIRdmShopPP"));
  close("UIRdmShopPP");
  // Amazon at a zero balance: no whole-balance offer at all.
  setCash("Amazon", 0);
  open(kAM);
  rig.frame();
  EXPECT_FALSE(h().isOpen(kAM));
  EXPECT_TRUE(h().isOpen("UIRdmShopAM"));
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().count("BaseRdmCashout") == 0u);
}

TEST_F(Cashout, AnItemWorthNothingOrWithAnOrderOnItsWayIsNotSent) {
  ready(30, 3);
  auto zero = item("PayPal", "g1");
  // Changes the test's copy. Even with $30 and three tickets at hand, an item worth nothing is
  // turned away with the toast for a short balance.
  zero.value = 0;
  openWith(kPP, zero);
  h().clearEvents();
  ASSERT_TRUE(press(kPP));
  // No frame has run since the press: the toast is raised within the click itself.
  EXPECT_EQ(tips(), std::vector<std::string>{"Not enought money"});
  close(kPP);
  // Gives g2 an order whose time still lies ahead of kNow, so that balance, tickets and e-mail are
  // all in order and the pending order alone blocks the press.
  order("PayPal", "g2", kNow + 100);
  openWith(kPP, item("PayPal", "g2"));
  h().clearEvents();
  ASSERT_TRUE(press(kPP));
  EXPECT_EQ(tips(), std::vector<std::string>{game::BaseRdmCashout::kOrderPending});
  EXPECT_TRUE(rig.server->reviews().empty());
  EXPECT_EQ(global().RedeemTickCount(), 3);
}

TEST_F(Cashout, TheAmazonScreensNameAmazon) {
  setCash("Amazon", 11);
  global().AddTick();
  openWith(kAM, item("Amazon", "g1"));
  EXPECT_EQ(h().panelText(kAM, "Panel/TxtCurCondi"),
            "You have collect <color=#00FF00>$11.00</color> please confirm\n Your Amazon account");
  ASSERT_TRUE(h().pressInPanel(kAM, "Panel/BtnRebind"));
  ASSERT_TRUE(h().isOpen("UIRdmAccountAM"));
  EXPECT_EQ(h().panelText("UIRdmAccountAM", "Panel/Head/Title"), "AMAZON ACCOUNT");
  auto field = [&](const char* name) {
    return rig.engine().find("UIRoot/" + h().panelPath("UIRdmAccountAM") + "/Panel/" + name)->getComponent<eng::ui::InputField>();
  };
  field("InputAccount")->setText("shopper@example.com");
  field("InputEmail")->setText("shopper@example.com");
  ASSERT_TRUE(h().pressInPanel("UIRdmAccountAM", "Panel/BtnSure"));
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRdmAccountAM"));
  EXPECT_EQ(*global().AMEmail(), "shopper@example.com");
  // The two e-mails are stored apart; filling in the Amazon one must leave the PayPal one unset.
  EXPECT_FALSE(global().PPEmail().has_value());
  // The cash-out screen stayed open beneath the account screen and has to show the new address
  // without being reopened.
  EXPECT_EQ(h().panelText(kAM, "Panel/TxtEmail"), "shopper@example.com");
}

// What the account screen does with each pair of entries.
TEST_F(Cashout, AccountTable) {
  struct Case {
    const char* name;
    std::string first, second;
    const char* tip;  // none: stored
    const char* stored;
  };
  // Entries are trimmed before they are compared, and the comparison heeds case. The badly formed
  // rows repeat the same text in both fields, so the toast they get comes from the format check
  // and not from a mismatch.
  const Case cases[] = {
      {"equal", "ann@example.com", "ann@example.com", nullptr, "ann@example.com"},
      {"case differs", "Ann@example.com", "ann@example.com", game::ARdmAccount::kMismatch, nullptr},
      {"surrounding spaces", "  ann@example.com ", "ann@example.com\t", nullptr, "ann@example.com"},
      {"empty", "", "", "Email format error, e.g. example@mail.com", nullptr},
      {"abc", "abc", "abc", "Email format error, e.g. example@mail.com", nullptr},
      {"control characters", "ann\x01@example.com", "ann\x01@example.com", "Email format error, e.g. example@mail.com", nullptr},
      {"not UTF-8", "ann\xFF@example.com", "ann\xFF@example.com", "Email format error, e.g. example@mail.com", nullptr},
      {"an empty domain label", "ann@example..com", "ann@example..com", "Email format error, e.g. example@mail.com", nullptr},
      {"a second address", "ann@example.com;x@y.z", "ann@example.com;x@y.z", "Email format error, e.g. example@mail.com", nullptr},
      {"300 characters", std::string(288, 'a') + "@example.com", std::string(288, 'a') + "@example.com",
       "Email format error, e.g. example@mail.com", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored afresh for each row, so a refused entry can be shown to leave the old address in
    // place and an accepted one to replace it.
    global().UpdatePPEmail("old@example.com");
    open("UIRdmAccountPP");
    auto field = [&](const char* name) {
      return rig.engine().find("UIRoot/" + h().panelPath("UIRdmAccountPP") + "/Panel/" + name)->getComponent<eng::ui::InputField>();
    };
    EXPECT_EQ(field("InputAccount")->text(), "old@example.com") << "filled with the stored e-mail";
    field("InputAccount")->setText(c.first);
    field("InputEmail")->setText(c.second);
    h().clearEvents();
    ASSERT_TRUE(h().pressInPanel("UIRdmAccountPP", "Panel/BtnSure"));
    rig.frame();
    if (c.tip) {
      EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
      EXPECT_EQ(*global().PPEmail(), "old@example.com");
      EXPECT_TRUE(h().isOpen("UIRdmAccountPP"));
      EXPECT_EQ(rig.count("EventToUIAccountFilled"), 0u);
      // A refused entry leaves the screen open, so the test closes it before the next row. An
      // accepted entry closes it by itself.
      close("UIRdmAccountPP");
    } else {
      EXPECT_EQ(*global().PPEmail(), c.stored);
      EXPECT_EQ(rig.count("EventToUIAccountFilled"), 1u);
      EXPECT_FALSE(h().isOpen("UIRdmAccountPP"));
      EXPECT_TRUE(ui().GetUI("UIRdmAccountPP") == nullptr) << "closed through the UI manager";
    }
  }
  EXPECT_FALSE(h().logContains("ann@example.com"));
}

TEST(AccountEmail, Forms) {
  struct Case {
    std::string email;
    bool valid;
  };
  const Case cases[] = {
      {"a@b.co", true},
      {"first.last@mail.example.co.uk", true},
      {"o'brien+news_1-x@example.com", true},
      {"j\xC3\xBCrgen@m\xC3\xBCller.de", true},  // well-formed UTF-8 stays welcome
      {"\xE2\x82\xAC@example.com", true},
      {"\xF0\x9F\x98\x80@example.com", true},
      {std::string(242, 'a') + "@example.com", true},  // 254
      {std::string(243, 'a') + "@example.com", false},
      {"a@b@c.co", false},
      {"@b.co", false},
      {"a@", false},
      {"a@bco", false},
      {"a@.co", false},
      {"a@b.co.", false},
      {"a@b..co", false},
      {"a@b.co..uk", false},
      {"a b@c.co", false},
      {"a\x01@c.co", false},
      {"a\x7F@c.co", false},
      {"a\xC2\x85@c.co", false},  // NEL, a control character
      // Not UTF-8: a stray byte, a cut sequence, an overlong "/", a surrogate, past U+10FFFF.
      {"a\xFF@c.co", false},
      {"a\xE2\x82@c.co", false},
      {"a\xC0\xAF@c.co", false},
      {"a\xED\xA0\x80@c.co", false},
      {"a\xF4\x90\x80\x80@c.co", false},
      {"a@c.co\xE2", false},
      // What only a quoted local part may hold, anywhere in the address.
      {"\"a\"@c.co", false},
      {"a\\b@c.co", false},
      {"<a@c.co>", false},
      {"a<b@c.co", false},
      {"a>b@c.co", false},
      {"a;b@c.co", false},
      {"a@c.co;x@d.co", false},
      {"a(b)@c.co", false},
      {"a,b@c.co", false},
      {"a:b@c.co", false},
      {"a@[127.0.0.1]", false},
      {"a@c.co\"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountEmail::IsValid(c.email), c.valid) << c.email;
}

TEST_F(Cashout, TheWaitingScreenCountsDownOnTheServerClock) {
  global().TryWalletPpPreFinishTimeStamp(kNow + 3725);
  setCash("PayPal", 2.5f);
  open("UIRdmWalletPrePP");
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/TxtTime"), game::TimeUtil::FormatSecToMaohao(3725));
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/TxtCash"), "$2.50");
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/TxtCashoutTip"), "Collect $5.00 to redeem immediately without waiting");
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/BtnAccount/title"), "Fill in PayPal account");
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("UIRdmWalletPrePP"), 1u);
  // Moves the server clock to the finishing time, which leaves 0 of the 3725 seconds. Game time
  // must then pass as well before the text is read again.
  h().setServerTime(kNow + 3725);
  rig.advance(1.1);
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/TxtTime"), game::TimeUtil::FormatSecToMaohao(0));
  // Puts the server clock back, so 3725 seconds would remain once more. The text has to stay at
  // zero: a finished countdown does not start again.
  h().setServerTime(kNow);
  rig.advance(2.0);
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/TxtTime"), game::TimeUtil::FormatSecToMaohao(0)) << "stopped";
  ASSERT_TRUE(h().pressInPanel("UIRdmWalletPrePP", "Panel/BtnAccount"));
  ASSERT_TRUE(h().isOpen("UIRdmAccountPP"));
  global().UpdatePPEmail("a@b.co");
  // Storing the address is not enough for the waiting screen; this event is what the account
  // screen raises after a successful entry, and the title is read after it.
  game::KorvexEx::CallEmpty<game::EventToUIAccountFilled>();
  EXPECT_EQ(h().panelText("UIRdmWalletPrePP", "Panel/BtnAccount/title"), "Rebind");
  close("UIRdmAccountPP");
  ASSERT_TRUE(h().pressInPanel("UIRdmWalletPrePP", "Panel/BtnReturn"));
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRdmWalletPrePP"));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("UIRdmWalletPrePP"), 0u);
  global().TryWalletAmPreFinishTimeStamp(kNow + 60);
  open("UIRdmWalletPreAM");
  // A PayPal address is stored by now, yet the Amazon screen still asks for its own.
  EXPECT_EQ(h().panelText("UIRdmWalletPreAM", "Panel/BtnAccount/title"), "Fill in AMAZON account");
  EXPECT_FALSE(h().panelActive("UIRdmWalletPreAM", "Panel/TxtCashoutTip"));
}

TEST_F(Cashout, TheTicketTipLeadsToTheSpinAndLeavesTheAmazonShop) {
  // An e-mail but no ticket, so the press leads to the ticket tip. Both shops are open beneath it
  // to show which of them the tip's button closes.
  ready(6, 0);
  open("UIRdmShopAM");
  open("UIRdmShopPP");
  openWith(kPP, item("PayPal", "g1"));
  ASSERT_TRUE(press(kPP));
  rig.frame();
  ASSERT_TRUE(h().isOpen("UIRdmCouponTip"));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("UIRdmCouponTip"), 0u) << "it does not pause";
  ASSERT_TRUE(h().pressInPanel("UIRdmCouponTip", "Panel/BtnGoto"));
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRdmCouponTip"));
  EXPECT_FALSE(h().isOpen("UIRdmShopPP"));
  EXPECT_FALSE(h().isOpen(kPP));
  EXPECT_TRUE(h().isOpen("UIRdmShopAM"));
}

}  // namespace

namespace {

TEST_F(Cashout, TheRulesScreenOpensByNameAndCloses) {
  open("UIRdmRule");
  ASSERT_TRUE(h().isOpen("UIRdmRule"));
  ASSERT_TRUE(h().pressInPanel("UIRdmRule", "Panel/BtnClose"));
  rig.frame();
  EXPECT_FALSE(h().isOpen("UIRdmRule"));
  // Beyond not being open, the screen must be gone from the UI manager, which then returns null
  // for its name.
  EXPECT_TRUE(ui().GetUI("UIRdmRule") == nullptr);
}

}  // namespace
