// The reward bar on the game screen: when its buttons show, what its presses open, balances and
// coin flights, red points and the first-time PayPal guide. Screens that do not exist yet are
// asked for by name and refused by the UI manager; the bar's log line names each request.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/board/rdm/ui_game_main_rdm_btns.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/gift/fly_gift_comp.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/board/rdm/rdm_rig.hpp"

namespace {

using game::UIGameMainRdmBtns;

// Gives the tests a press as a question with an answer: press() returns the name of the requested
// screen, or nullopt when the bar asked for none. A request and an actual opening are separate
// facts, so a test that cares about the opening also checks the log or the open panels.
struct Bar : rdm_test::RdmRig {
  double realtime() { return h().engine().time().realtime; }
  // Steps a quarter of a second at a time and may end slightly past the target, so the tests check
  // with a margin around a threshold, such as 59.5 and 61 for 60. A target already reached runs no
  // frame.
  void playUntilReal(double seconds) {
    while (realtime() < seconds) rig.frame(0.25);
  }
  // The screen the bar last asked for.
  std::optional<std::string> lastRequest() {
    // The whole log is scanned and each match overwrites the one before, so the latest request
    // wins.
    const std::string prefix = std::string(UIGameMainRdmBtns::kClassName) + ": opening ";
    std::optional<std::string> last;
    for (auto& l : h().logLines())
      if (auto at = l.find(prefix); at != std::string::npos) last = l.substr(at + prefix.size());
    return last;
  }
  // The screen a press asks for. A screen it opens is closed again, so that the next press is not
  // taken for a second tap on an open screen.
  std::optional<std::string> press(void (UIGameMainRdmBtns::*fn)()) {
    h().clearEvents();
    // The log only grows, so its length before the press marks where this press's lines begin.
    // Without it a request from an earlier press could be returned for one that asked for nothing.
    const std::size_t before = h().logLines().size();
    (bar()->*fn)();
    frames(2);
    const std::string prefix = std::string(UIGameMainRdmBtns::kClassName) + ": opening ";
    std::optional<std::string> out;
    for (std::size_t i = before; i < h().logLines().size(); ++i)
      if (auto at = h().logLines()[i].find(prefix); at != std::string::npos) out = h().logLines()[i].substr(at + prefix.size());
    auto& ui = h().service<game::IUI>();
    // A refused request leaves no panel behind, so only a screen that exists is closed.
    if (out && ui.IsExistUI(*out, false)) {
      ui.CloseUI(*out, {});
      frames(2);
    }
    return out;
  }
  std::int64_t now() { return game::TimeUtil::ServerTimeData()->TimeStamp(); }
  std::string title(const char* label) { return h().labelText(barPath(std::string(label) + "/title")); }
  // The cast is to a reference: it throws std::bad_cast if another implementation is registered,
  // instead of handing on a null pointer.
  game::RewardAnimManager& anim() { return dynamic_cast<game::RewardAnimManager&>(h().service<game::IRewardAnim>()); }
};

// Checks both sides of each delay on the engine's real time: hidden at 59.5 and shown at 61 for
// the daily button, hidden at 119.5 and shown at 121 for the lottery.
TEST_F(Bar, TheFirstGameShowsDailyAtSixtySecondsAndLottoAtOneHundredTwenty) {
  open();
  ASSERT_NE(bar(), nullptr);
  EXPECT_FLOAT_EQ(bar()->LottoDelay(), 120);
  // The delay above is still 120 although the flag is already false, so the bar keeps the delay it
  // chose and does not depend on the flag afterwards.
  EXPECT_FALSE(entities().GameEntityExcute().FirstGame()) << "the flag is cleared by the bar";
  for (const char* b : {"BtnPP", "BtnDa", "BtnSpin", "BtnTask", "TimeGift"}) EXPECT_TRUE(barActive(b)) << b;
  playUntilReal(59.5);
  EXPECT_FALSE(barActive("BtnDaily"));
  EXPECT_FALSE(barActive("BtnLotto"));
  playUntilReal(61);
  EXPECT_TRUE(barActive("BtnDaily"));
  EXPECT_FALSE(barActive("BtnLotto"));
  EXPECT_TRUE(bar()->CheckRunning());
  playUntilReal(119.5);
  EXPECT_FALSE(barActive("BtnLotto"));
  playUntilReal(121);
  EXPECT_TRUE(barActive("BtnLotto"));
  EXPECT_FALSE(bar()->CheckRunning()) << "both show: the one-second check ends";
}

// The second game gets a lottery delay of 0, while the daily button keeps its own wait.
TEST_F(Bar, ALaterGameShowsTheLotteryAtOnceAndTheDailyAtSixtySeconds) {
  open();
  // Home and a new game: a new game screen with a new bar, past the first game.
  game::KorvexEx::Call(game::EventGameStausChange(game::EGameStatus::ToHome));
  frames(3);
  game::KorvexEx::Call(game::EventGameStausChange(game::EGameStatus::ToNormalStart));
  frames(3);
  // bar() is asked again here because the new game screen carries a new bar; a pointer kept from
  // the first game must not be used.
  ASSERT_NE(bar(), nullptr);
  EXPECT_FLOAT_EQ(bar()->LottoDelay(), 0);
  EXPECT_FALSE(barActive("BtnDaily"));
  playUntilReal(61);
  EXPECT_TRUE(barActive("BtnDaily"));
  EXPECT_TRUE(barActive("BtnLotto"));
}

// At 200 seconds both delays, 60 and 120, have long passed, yet nothing shows while the client is
// closed. Opening is therefore a condition of its own, and once it is met no further waiting is
// added.
TEST_F(Bar, NothingShowsUntilTheClientOpensThenEverythingAtOnce) {
  for (const char* b : {"BtnPP", "BtnDa", "BtnSpin", "BtnTask", "TimeGift", "BtnDaily", "BtnLotto"})
    EXPECT_FALSE(barActive(b)) << b;
  playUntilReal(200);
  EXPECT_FALSE(barActive("BtnDaily"));
  open();
  for (const char* b : {"BtnPP", "BtnDa", "BtnSpin", "BtnTask", "TimeGift", "BtnDaily", "BtnLotto"})
    EXPECT_TRUE(barActive(b)) << b;
  auto* fly = h().engine().find(std::string("UIRoot/") + barPath("FlyGift"))->getComponent<game::FlyGiftComp>();
  EXPECT_TRUE(fly->TimerRunning()) << "the fly gift starts with the client";
  EXPECT_EQ(title("BtnPP"), game::GameEx::FormatCash(fx().GetCurrentCash("PayPal"), true));
}

// The steps run in order and build on each other: the balance, the clock, the deadline and the
// used flag all carry over from one row to the next, so rows cannot be reordered freely.
TEST_F(Bar, ThePayPalPressFollowsBalanceDeadlineAndTheUsedCashout) {
  open();
  setCash("PayPal", 3.2f);
  struct Step {
    const char* what;
    std::function<void()> given;
    const char* opens;
  };
  // Captured by reference in the table below. It is 0 when the table is built and is filled after
  // the first press, so the later rows move the clock to the real deadline.
  std::int64_t deadline = 0;
  const Step steps[] = {
      {"first press starts the wait", [] {}, "UIRdmWalletPrePP"},
      {"while waiting", [] {}, "UIRdmWalletPrePP"},
      {"the deadline second still waits", [&] { h().setServerTime(deadline); }, "UIRdmWalletPrePP"},
      {"a second after the deadline", [&] { h().setServerTime(deadline + 1); }, "UIRdmCashoutPP"},
      {"after the deadline, once used", [&] { global().SetUsedCashoutPPAll(); }, "UIRdmShopPP"},
      {"enough for the first gift card", [&] { setCash("PayPal", 5.0f); }, "UIRdmShopPP"},
  };
  for (const Step& s : steps) {
    s.given();
    EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnPP), std::optional<std::string>(s.opens)) << s.what;
    // press() proves only that the screen was asked for; this line proves that the request was not
    // refused.
    EXPECT_FALSE(h().logContains(std::string(s.opens) + " did not open")) << s.what;
    // Runs after the first step only. The wait is one day: a press at time T stores T + 86400, a
    // press at exactly that second still waits, and one at T + 86401 goes to the cash-out.
    if (deadline == 0) {
      deadline = global().WalletPpPreFinishTimeStamp();
      EXPECT_EQ(deadline, now() + 86400);
    }
  }
  EXPECT_EQ(global().WalletPpPreFinishTimeStamp(), deadline) << "set once";
}

// Both waits are started with empty balances and then outlasted: three days are 259200 seconds,
// more than PayPal's 86400 and Amazon's 172800. With nothing to cash out, the presses lead to the
// shops.
TEST_F(Bar, TheWholeBalanceCashoutNeedsABalance) {
  open();
  setCash("PayPal", 0);
  setCash("Amazon", 0);
  press(&UIGameMainRdmBtns::OnBtnPP);
  press(&UIGameMainRdmBtns::OnBtnAM);
  h().setServerTime(now() + 3 * 86400);
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnPP), std::optional<std::string>("UIRdmShopPP"));
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnAM), std::optional<std::string>("UIRdmShopAM"));
}

// Follows one deadline through its whole life: set by the first press, reached, used up, and
// unchanged at the end.
TEST_F(Bar, TheAmazonPressWaitsTwoDaysThenCashesOutOnceThenShops) {
  open();
  setCash("Amazon", 1.5f);
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnAM), std::optional<std::string>("UIRdmWalletPreAM"));
  const std::int64_t deadline = global().WalletAmPreFinishTimeStamp();
  EXPECT_EQ(deadline, now() + 172800);
  h().setServerTime(deadline - 1);
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnAM), std::optional<std::string>("UIRdmWalletPreAM"));
  // Amazon's deadline second already counts as passed, whereas the PayPal press needs one second
  // more. Keep the two comparisons apart when changing either.
  h().setServerTime(deadline);
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnAM), std::optional<std::string>("UIRdmCashoutAM"));
  global().SetUsedCashoutAMAll();
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnAM), std::optional<std::string>("UIRdmShopAM"));
  EXPECT_EQ(global().WalletAmPreFinishTimeStamp(), deadline);
}

// The server time is set so that the press gets past the time check and reaches the empty
// catalogue.
TEST_F(Bar, WithoutACatalogueThePayPalPressSaysSo) {
  // Before the client opens the catalogue is empty.
  h().setServerTime(1767261600);
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnPP), std::nullopt);
  auto tips = rig.raised<game::EventTipMessage>();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0].Message, UIGameMainRdmBtns::kNoItemTip);
  // A press that fails this way must not start the waiting period, so the deadline stays at 0.
  EXPECT_EQ(global().WalletPpPreFinishTimeStamp(), 0);
}

TEST_F(Bar, TheLotteryButtonOpensTheLotteryScreenOnceForADoubleTap) {
  open();
  (bar()->*(&UIGameMainRdmBtns::OnBtnLotto))();
  // No frame runs between the two presses, so the second arrives in the same frame as the first,
  // as in a quick double tap.
  bar()->OnBtnLotto();
  frames(3);
  int count = 0;
  for (auto& p : h().openPanels()) count += p == "UIRdmLotto";
  EXPECT_EQ(count, 1);
  bar()->OnBtnLotto();
  frames(2);
  count = 0;
  for (auto& p : h().openPanels()) count += p == "UIRdmLotto";
  EXPECT_EQ(count, 1) << "an open screen is not opened again";
}

TEST_F(Bar, TheOtherButtonsAskForTheirScreensByName) {
  open();
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnDaily), std::optional<std::string>("UIRdmDaily"));
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnSpin), std::optional<std::string>("UILuckySpin"));
  EXPECT_EQ(press(&UIGameMainRdmBtns::OnBtnTask), std::optional<std::string>("UIRdmTasks"));
}

// The balance changes at once and the title later, so the title is compared with its old text at
// 0.8 seconds and with the new balance at 1.0. The title follows with or without a coin flight.
TEST_F(Bar, MoneyFliesOnlyWithTheGameOnTopAndTheTitlesFollow888msLater) {
  open();
  for (const char* top : {"", "UILuckySpin"}) {
    if (*top) anim().SetTopUI(top);
    const std::string before = title("BtnPP");
    setCash("PayPal", fx().GetCurrentCash("PayPal") + 2.75f);
    game::KorvexEx::Call(game::FXMoney("PayPal", 2.75f));
    rig.frame();
    EXPECT_EQ(anim().ActiveIconCount() > 0, !*top) << "top: " << top;
    rig.advance(0.8);
    EXPECT_EQ(title("BtnPP"), before);
    rig.advance(0.2);
    EXPECT_EQ(title("BtnPP"), game::GameEx::FormatCash(fx().GetCurrentCash("PayPal"), true));
    // Lets the flight finish, so that icons from the first pass are not counted in the second,
    // where none may fly.
    rig.advance(3);
  }
}

// The guide holds a pause under the name "Guide" while it shows. The test follows that name in the
// pause set through showing, a repeated request and the press that ends it.
TEST_F(Bar, ThePayPalGuideShowsOnceAndOnlyAShowingGuideResumes) {
  open();
  auto& pauses = game::AppManager::Ins();
  game::KorvexEx::CallEmpty<game::EventToUIPPGuide>();
  rig.frame();
  EXPECT_TRUE(bar()->GuideShown());
  EXPECT_EQ(pauses.PauseSet().count("Guide"), 1u);
  EXPECT_TRUE(barActive("GuideMask"));
  EXPECT_TRUE(global().PPShopTutorial());
  game::KorvexEx::CallEmpty<game::EventToUIPPGuide>();
  rig.frame();
  EXPECT_EQ(pauses.PauseSet().count("Guide"), 1u) << "shown once";
  // The press through the hole is the PayPal press.
  ASSERT_TRUE(h().pressUI(barPath("GuideButton")));
  EXPECT_EQ(pauses.PauseSet().count("Guide"), 0u);
  EXPECT_FALSE(barActive("GuideMask"));
  EXPECT_TRUE(lastRequest().has_value());
  // A later press finds no guide and leaves another holder's pause alone.
  game::AppManager::Pause("Guide");
  // The pause here was placed by the test, not by a showing guide. If every PayPal press resumed
  // "Guide", this one would release a pause it does not own.
  press(&UIGameMainRdmBtns::OnBtnPP);
  EXPECT_EQ(pauses.PauseSet().count("Guide"), 1u);
}

// The opening event reaches the bar only while it is enabled. Enabling must therefore read the
// current state and start the check itself, or a bar that was away would stay empty.
TEST_F(Bar, ABarDisabledAcrossTheClientsOpeningCatchesUpWhenEnabled) {
  auto* barObj = h().engine().find(std::string("UIRoot/") + rdm_test::kBar);
  ASSERT_NE(barObj, nullptr);
  barObj->setActive(false);
  rig.frame();
  // bar() may return null while its object is inactive, which counts as not running.
  EXPECT_FALSE(bar() ? bar()->CheckRunning() : false);
  open();
  auto* pp = barObj->transform().find("BtnPP");
  EXPECT_FALSE(pp->gameObject().activeSelf()) << "the FXOpen went by while the bar was away";
  barObj->setActive(true);
  rig.frame();
  EXPECT_TRUE(pp->gameObject().activeSelf());
  EXPECT_TRUE(barActive("TimeGift"));
  EXPECT_TRUE(bar()->CheckRunning());
}

// Each key lights its own button's point and no other. The last part lights the lottery point from
// the stored record alone.
TEST_F(Bar, RedPointsFollowTheirKeysAndTheLotteryRecord) {
  open();
  struct Case {
    const char* key;
    const char* button;
  };
  for (const Case& c : {Case{"onlinereward", "BtnDaily"}, Case{"taskreward", "BtnTask"}, Case{"lottoRoll", "BtnLotto"}}) {
    auto* point = h().engine().find(std::string("UIRoot/") + rdm_test::kBar)->transform().find(std::string(c.button) + "/point");
    ASSERT_NE(point, nullptr);
    game::KorvexEx::Call(game::EventToUIRedPoint(true, c.key));
    EXPECT_TRUE(point->gameObject().activeSelf()) << c.key;
    game::KorvexEx::Call(game::EventToUIRedPoint(true, "other"));
    game::KorvexEx::Call(game::EventToUIRedPoint(false, c.key));
    EXPECT_FALSE(point->gameObject().activeSelf()) << c.key;
  }
  // The lottery record: a settled draw waits to be replayed.
  auto& lotto = entities().Get<game::LottoEntityExecute>();
  // The draw time is kept in local time while now() is the server's timestamp, so it is converted
  // first; the draw then lies 60 seconds in the past.
  lotto.SetLastDrawTicks(game::TimeUtil::TimeStampToLocalTimeStamp(now()) - 60);
  lotto.SetGiven(true);
  auto* barObj = h().engine().find(std::string("UIRoot/") + rdm_test::kBar);
  // No red point event is sent here and the loop above left this point off, so only the bar's
  // reading of the record on enabling can light it.
  barObj->setActive(false);
  barObj->setActive(true);
  EXPECT_TRUE(barObj->transform().find("BtnLotto/point")->gameObject().activeSelf());
}

// Uses a bare harness in which the server time is never set. Each of the six presses must raise
// exactly one tip, and the events are cleared before each so that the count belongs to one press.
TEST(BarWithoutServerTime, EveryPressSaysTheTimeDidNotLoad) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.frames(3);
  auto* o = h.engine().find(std::string("UIRoot/") + rdm_test::kBar);
  ASSERT_NE(o, nullptr);
  auto* bar = o->getComponent<UIGameMainRdmBtns>();
  for (auto fn : {&UIGameMainRdmBtns::OnBtnPP, &UIGameMainRdmBtns::OnBtnAM, &UIGameMainRdmBtns::OnBtnDaily,
                  &UIGameMainRdmBtns::OnBtnSpin, &UIGameMainRdmBtns::OnBtnTask, &UIGameMainRdmBtns::OnBtnLotto}) {
    h.clearEvents();
    (bar->*fn)();
    h.frames(2);
    auto tips = h.eventsOf<game::EventTipMessage>();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].Message, "Server time loading failed!");
  }
  // The time check comes before any request, so no screen was asked for during the six presses.
  EXPECT_FALSE(h.logContains("opening"));
}

}  // namespace
