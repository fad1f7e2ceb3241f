/*
 * Drives the main lottery screen through its countdown, draw replay, betting, raising and
 * first-visit guide. Time is set by hand: setNow moves the clock, OnTimeTick lets the service
 * settle a draw that has come due, and the open screen then replays it when Given is set. Draws
 * lie eight hours apart at 14, 22 and 30, where hours above 24 run into the next day. Tests that
 * are not about the guide call guideDone before opening the screen, as otherwise the guide would
 * start over it.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/lottery/drum/lotto_physic.hpp"
#include "game/lottery/screens/ui_get_rewards.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "tests/game/lottery/lottery_screens_fixture.hpp"
#include "tests/game/ui/guide_taps.hpp"

namespace {

using lottery_testing::at;
using lottery_testing::kLotto;
using lottery_testing::LotteryScreens;

using LotteryScreen = LotteryScreens;

// The choice depends on Given and on the clock. With the last draw at 14 the next is at 22, so 20
// shows two hours and 22 shows zero. At 13 the last draw is still ahead, so nothing is replayed
// although Given is set, and the countdown reads nine hours.
TEST_F(LotteryScreen, TheTickShowsTheCountdownOrBeginsTheReplay) {
  struct Case {
    const char* what;
    bool given;
    std::int64_t now;
    const char* countdown;  // null: the replay begins
  };
  const Case cases[] = {
      {"waiting", false, at(20), "02:00:00"},
      {"the slot second, before its draw", false, at(22), "00:00:00"},
      {"a settled draw waits", true, at(20), nullptr},
      {"the latest draw lies ahead of the clock", true, at(13), "09:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    guideDone();
    lotto().SetLastDrawTicks(at(14));
    // Makes the newest stored draw the current one, so that no unsettled draw is left to interfere
    // with the case.
    lotto().SetCurrentRecord(lotto().LottoRecords().back());
    lotto().SetGiven(c.given);
    setNow(c.now);
    h.clearEvents();
    openLotto();
    auto* s = screen();
    ASSERT_TRUE(s);
    if (c.countdown) {
      EXPECT_TRUE(active(std::string(kLotto) + "Countdown"));
      EXPECT_EQ(h.labelText(std::string(kLotto) + "Countdown"), c.countdown);
      EXPECT_FALSE(s->Replaying());
      EXPECT_TRUE(redPoints().empty()) << "the text was on from the start";
    } else {
      EXPECT_TRUE(s->Replaying());
      EXPECT_TRUE(game::GameConst::Rolling);
      EXPECT_FALSE(active(std::string(kLotto) + "Countdown"));
      EXPECT_TRUE(active(std::string(kLotto) + "Drawing"));
      EXPECT_FALSE(active(std::string(kLotto) + "DailyTitle"));
      // Exactly one report, with the value true, is expected since the events were cleared. The
      // countdown branch expects none.
      EXPECT_EQ(redPoints(), std::vector<bool>{true});
      auto* bet = object(std::string(kLotto) + "Buttons/BtnBet")->getComponent<game::XScaleButton>();
      EXPECT_FALSE(bet->Interactable());
    }
    ui().CloseUI("UIRdmLotto", {});
    h.frames(2);
    EXPECT_FALSE(game::GameConst::Rolling) << "closing ends the replay";
  }
}

// Follows a draw from settlement through its replay to the result panel, then lets a second draw
// settle beneath that panel. The second must wait with Given set until the player closes the
// result.
TEST_F(LotteryScreen, AReplayEndsOnTheResultAndTheCountdownComesBack) {
  guideDone();
  lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
  setNow(at(22, 0, 1));
  // Ticked before the screen opens, so the replay starts from the stored Given flag and not from a
  // draw seen live.
  lottoService().OnTimeTick();  // the 22:00 draw, settled with the replay due
  ASSERT_TRUE(lotto().Given());
  const auto record = lotto().CurrentRecord();
  openLotto();
  ASSERT_TRUE(screen()->Replaying());
  auto* drum = object(std::string(kLotto) + "Drum/LottoPhysic")->getComponent<game::LottoPhysic>();
  ASSERT_TRUE(drum);
  ASSERT_TRUE(h.runUntil([&] { return open("UIGetRewards"); }, 60 * 60)) << "every replay ends";
  EXPECT_FALSE(lotto().Given());
  EXPECT_FALSE(game::GameConst::Rolling);
  for (int i = 1; i <= 6; ++i) {
    // Slots count from 1 and the numbers from 0: slots 1 to 5 show NormalBalls[0] to [4], and slot
    // 6 shows the colour ball.
    const int expected = i <= 5 ? record->NormalBalls[static_cast<std::size_t>(i - 1)] : record->ColorBall;
    EXPECT_EQ(h.labelText(std::string(kLotto) + "ResultRow/Slot" + std::to_string(i) + "/Text"), std::to_string(expected));
  }
  // A draw that settles while the result is on screen waits under it.
  setNow(at(30, 0, 2));
  lottoService().OnTimeTick();
  ASSERT_TRUE(lotto().Given());
  h.advance(2);
  EXPECT_FALSE(screen()->Replaying()) << "no second replay under the result screen";
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIGetRewards/Panel/BtnOK"));
  h.advance(1.2);
  EXPECT_TRUE(screen()->Replaying()) << "the waiting draw is replayed once the result is closed";
}

// A draw that comes due during a replay is stored at once but does not become the current record,
// because the replay is still showing that one. It takes over after the replay has ended.
TEST_F(LotteryScreen, ADrawDuringTheReplayIsSettledWhenItEnds) {
  guideDone();
  lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
  setNow(at(22, 0, 1));
  lottoService().OnTimeTick();
  openLotto();
  ASSERT_TRUE(screen()->Replaying());
  setNow(at(30, 0, 1));
  lottoService().OnTimeTick();
  // The draw time moves on although the current record stays behind, so the two cannot be used as
  // signs of the same state.
  EXPECT_EQ(lotto().LastDrawTicks(), at(30));
  EXPECT_NE(lotto().CurrentRecord(), lotto().LottoRecords().back()) << "stored, not settled, during the replay";
  ASSERT_TRUE(h.runUntil([&] { return open("UIGetRewards"); }, 60 * 60));
  h.advance(1.5);
  EXPECT_EQ(lotto().CurrentRecord(), lotto().LottoRecords().back()) << "settled after the replay, not skipped";
}

// Without groups, the free bet comes first and then the balance decides, with 2.0 as the lowest
// sum that opens the panel. With a group present, an advertisement takes the place of payment, so
// a balance of 0 is enough. Six bets or a closed window disable betting even with 10 in the
// account.
TEST_F(LotteryScreen, BetFollowsTheGroupsTheBalanceTheFirstBetAndTheWindow) {
  struct Case {
    const char* what;
    int groups;
    float paypal;
    bool firstUsed;
    int pickIndex;
    std::int64_t now;
    const char* outcome;  // "pick", "pick-ad", "toast", "disabled"
  };
  const Case cases[] = {
      {"first bet free", 0, 0, false, 0, at(15), "pick"},
      {"paid bet, 1.99", 0, 1.99f, true, 0, at(15), "toast"},
      {"paid bet, 2.0", 0, 2.0f, true, 0, at(15), "pick"},
      {"with groups: an advertisement", 1, 0, true, 1, at(15), "pick-ad"},
      {"six bets since the claim", 1, 10, true, 6, at(15), "disabled"},
      {"the window has closed", 0, 10, true, 0, at(22, 30), "disabled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lotto().UserLottoClear();
    for (int i = 0; i < c.groups; ++i) lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
    for (int i = 0; i < c.pickIndex; ++i) lotto().SetPickIndex();
    // Nothing in the loop takes the used flag back, so the case with the free bet has to stay
    // first in the table.
    if (c.firstUsed && !lotto().IsFirstLotto()) lotto().SetFirstLotto();
    lotto().SetLastDrawTicks(at(14));
    fx.cash["PayPal"] = c.paypal;
    guideDone();
    setNow(c.now);
    openLotto();
    // Cleared for each case, since the checks below look at the last toast and the last request,
    // and those of an earlier case would be mistaken for new ones.
    h.clearEvents();
    ad.requests.clear();
    const std::string outcome = c.outcome;
    EXPECT_EQ(screen()->BetEnabled(), outcome != "disabled");
    // Called directly and not through the button, so the disabled cases also show that the handler
    // itself refuses to open the panel.
    screen()->OnSelectGroupClick();
    h.frames(3);
    EXPECT_EQ(open("UIPickNumbers"), outcome == "pick" || outcome == "pick-ad");
    EXPECT_EQ(!toasts().empty() && toasts().back() == "Not enough cash to bet.", outcome == "toast");
    EXPECT_EQ(!ad.requests.empty() && ad.requests.back() == "Ad_Add_Group", outcome == "pick-ad");
    if (auto* pick = panel<game::UIPickNumbers>("UIPickNumbers")) {
      EXPECT_EQ(pick->advertised(), outcome == "pick-ad");
    }
    ui().CloseUI("UIPickNumbers", {});
    ui().CloseUI("UIRdmLotto", {});
    h.frames(2);
  }
}

// Each watched advertisement adds one to the multiplier, so two take it from 1 to 3. Only the
// group at the main index is raised; the other stays at 1.
TEST_F(LotteryScreen, TwoWatchedRaisesMakeTheGroupThreeTimesAndAreSavedAtOnce) {
  guideDone();
  lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
  lotto().UserLottos().push_back(group({7, 8, 9, 10, 11}, 12));
  lotto().SetMainIndex(1);
  lotto().UpdateEntity();
  openLotto();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(h.pressUI(std::string(kLotto) + "Buttons/BtnRaise"));
    h.frames(2);
  }
  EXPECT_EQ(lotto().UserLottos()[1].Multi, 3);
  EXPECT_EQ(lotto().UserLottos()[0].Multi, 1);
  EXPECT_EQ(h.labelText(std::string(kLotto) + "PopupRoot/GroupPanel/Rows/Row1/MultiText"), "x3");
  // A separate entity read from storage shows what was really written, where the live one would
  // show its state in memory.
  game::LottoEntityExecute reread;
  reread.Load(h.service<game::IPersist>());
  EXPECT_EQ(reread.UserLottos().at(1).Multi, 3) << "written when watched";
  // Other placements leave the groups alone.
  game::ADEvent other;
  other.UnitID = "Ad_Revive";
  other.Status = game::ADStatus::GIVEN;
  // The two events each miss one condition: the first was granted but names another placement, and
  // the second was closed without being granted.
  game::KorvexEx::Call(other);
  game::ADEvent notWatched;
  notWatched.UnitID = "Ad_Filing";
  notWatched.Status = game::ADStatus::CLOSE;
  game::KorvexEx::Call(notWatched);
  EXPECT_EQ(lotto().UserLottos()[1].Multi, 3);
}

TEST_F(LotteryScreen, RaiseWithoutGroupsTellsSoAndATapSelectsAGroup) {
  guideDone();
  openLotto();
  h.clearEvents();
  ASSERT_TRUE(h.pressUI(std::string(kLotto) + "Buttons/BtnRaise"));
  EXPECT_EQ(toasts(), std::vector<std::string>{"No number group to raise"});
  EXPECT_TRUE(ad.requests.empty());
  ui().CloseUI("UIRdmLotto", {});
  h.frames(2);
  // The groups are added while the screen is closed, so the next opening finds them.
  lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
  lotto().UserLottos().push_back(group({7, 8, 9, 10, 11}, 12));
  openLotto();
  screen()->OnLottoClick(1);
  EXPECT_EQ(lotto().MainIndex(), 1);
  EXPECT_EQ(h.labelText(std::string(kLotto) + "YourNumbers/Group/Ball0/Number"), "7");
  // With two groups, index 4 has none behind it, so the selection must stay where it was.
  screen()->OnLottoClick(4);  // an empty row
  EXPECT_EQ(lotto().MainIndex(), 1);
}

TEST_F(LotteryScreen, ASecondOpenIsRefusedAndThePauseSetHoldsTheScreen) {
  guideDone();
  openLotto();
  EXPECT_FALSE(game::UIRdmLotto::Open(ui())) << "a double tap opens one screen";
  // Gives a wrongly accepted second screen time to appear before the panels are counted.
  h.frames(2);
  const auto panels = h.openPanels();
  EXPECT_EQ(std::count(panels.begin(), panels.end(), std::string("UIRdmLotto")), 1);
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().count("UIRdmLotto"));
  ASSERT_TRUE(h.pressUI(std::string(kLotto) + "Top/BtnReturn"));
  h.frames(2);
  EXPECT_FALSE(open("UIRdmLotto"));
  EXPECT_FALSE(game::AppManager::Ins().PauseSet().count("UIRdmLotto"));
}

// guideDone is left out on purpose, so the guide starts from a tutorial id of 0. Four presses
// finish steps 0 to 3; the id changes to 1 and the last press also places a bet.
TEST_F(LotteryScreen, TheGuideRunsUntilItsLastStepPressesBet) {
  ASSERT_EQ(lotto().TutorialID(), 0);
  openLotto();
  auto* s = screen();
  ASSERT_TRUE(active(std::string(kLotto) + "Guide"));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(active(std::string(kLotto) + "GuideButton")) << i;
    ASSERT_TRUE(h.pressUI(std::string(kLotto) + "GuideButton")) << i;
    h.frames(2);
  }
  EXPECT_EQ(s->guideStep(), 4);
  EXPECT_EQ(lotto().TutorialID(), 1);
  EXPECT_FALSE(active(std::string(kLotto) + "Guide"));
  EXPECT_TRUE(open("UIPickNumbers")) << "the last step bets (the free first bet)";
}

// Plays the guide by tapping through the hole in its mask, which ties each step to the control it
// frames. Reordering the steps or moving a control out of its frame fails here.
TEST_F(LotteryScreen, AFirstVisitPlaysEveryGuideStepOverItsOwnControlOnTheScreen) {
  openLotto();
  auto* mask = object(std::string(kLotto) + "Guide")->getComponent<game::GuideMask>();
  struct Step {
    const char* control;
    const char* text;  // its start
  };
  const Step steps[] = {
      {"YourNumbers", "Click the up icon"},
      {"PopupRoot/GroupPanel/Rows", "Click the \"BET\" button"},
      {"Buttons/BtnRules", "Go to the game rules page"},
      {"Buttons/BtnBet", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.control);
    ASSERT_TRUE(mask->IsPlaying());
    // Compares only the beginning of the text. The empty string of the last step matches any text,
    // so that step is checked by its control alone.
    EXPECT_EQ(mask->GuideText->text().rfind(step.text, 0), 0u) << mask->GuideText->text();
    auto* control = object(std::string(kLotto) + step.control);
    ASSERT_TRUE(control && control->activeInHierarchy());
    eng::Vec2 lo{}, hi{};
    // The expected corners are computed from the control's current rectangle by the mask's own
    // conversion, before the tap moves the guide on to the next step.
    ASSERT_TRUE(mask->BoundsOf(eng::ui::rectOf(*control), lo, hi));
    EXPECT_EQ(mask->HoleMin(), lo) << "the hole frames the step's control";
    EXPECT_EQ(mask->HoleMax(), hi);
    // tapHole answers with a string, and an empty one is expected here, so anything else it
    // returns appears in the failure message.
    ASSERT_EQ(guide_testing::tapHole(h, *mask), "");
    h.frames(2);
  }
  EXPECT_FALSE(active(std::string(kLotto) + "Guide"));
  EXPECT_EQ(lotto().TutorialID(), 1);
  EXPECT_TRUE(open("UIPickNumbers")) << "the last step bets";
  EXPECT_FLOAT_EQ(eng::ui::rectOf(*object(std::string(kLotto) + "PopupRoot/GroupPanel")).anchoredPosition().y,
                  game::UIRdmLotto::kPopupHidden)
      << "the list shown for its step is put away again";
  EXPECT_TRUE(active(std::string(kLotto) + "PopupRoot/GroupPanel/BtnUp"));
}

}  // namespace
