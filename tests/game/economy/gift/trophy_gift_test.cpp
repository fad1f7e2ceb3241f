// The timed money gift on the game screen and the trophy gift screen it opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/gift/item_pp_reward_info.hpp"
#include "game/economy/gift/time_gift.hpp"
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/i_reward_anim.hpp"
#include "tests/game/board/rdm/rdm_rig.hpp"

namespace {

// Runs the booted board, presses the timed gift on the bar and works through the nine cells of the
// screen behind it. Taps raise either a panel or a money event, and the tests compare those with
// what the cell showed beforehand. The number of gifts opened and the remaining wait live in the
// global state, so they outlast the screen, while the decisions of unopened cells end with it.
// Most of the tests call open() and advance the clock before they touch the bar.
constexpr const char* kScreen = "UIRdmTrophyPP";

struct Trophy : rdm_test::RdmRig {
  void SetUp() override {
    RdmRig::SetUp();
    // The first direct PayPal popup that closes would show the PayPal guide over the bar.
    global().SetPPShopTutorial();
  }
  // Looked up afresh on each call; null when the bar has no such object or component.
  game::TimeGift* gift() {
    auto* o = h().engine().find(std::string("UIRoot/") + barPath("TimeGift"));
    return o ? o->getComponent<game::TimeGift>() : nullptr;
  }
  std::string countdown() { return h().labelText(barPath("TimeGift/go_CountDown")); }
  // The screen class is a behaviour held by a host component, not a component itself, so it takes
  // a lookup and then a cast. Null if the object, the host or the type does not match.
  game::UIRdmTrophyPP* screen() {
    auto* o = h().engine().find("UIRoot/" + h().panelPath(kScreen));
    auto* host = o ? o->getComponent<fw::BehaviourHost>() : nullptr;
    return host ? dynamic_cast<game::UIRdmTrophyPP*>(host->behaviour()) : nullptr;
  }
  // The ASSERT macros return from this helper only, not from the test that called it.
  void openScreen() {
    ASSERT_TRUE(h().pressUI(barPath("TimeGift/go_TimeGift")));
    frames(3);
    ASSERT_TRUE(h().isOpen(kScreen));
    ASSERT_NE(screen(), nullptr);
  }
  std::string cellText(int i) { return screen()->Cell(i)->go_amount->text(); }
  // Opens gift i by its container, as a tap would.
  void tapGift(int i) {
    screen()->Cell(i)->go_GiftContainer.get()->OnClick().invoke();
    rig.frame();
  }
  void close() {
    ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnReturn"));
    frames(2);
    ASSERT_FALSE(h().isOpen(kScreen));
  }
};

TEST_F(Trophy, AFreshInstallationShakesAtOnceAndOpensNineGifts) {
  open();
  rig.advance(1.2);
  ASSERT_NE(gift(), nullptr);
  EXPECT_TRUE(gift()->Shaking());
  EXPECT_EQ(countdown(), "CLAIM");
  openScreen();
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 1u);
  EXPECT_EQ(h().service<game::IRewardAnim>().GetTopUI(), kScreen);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(screen()->Cell(i)->EventName(), "GiftPP" + std::to_string(i + 1));
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // a dollar sign.
    EXPECT_EQ(cellText(i).rfind("$", 0), 0u) << cellText(i);
    EXPECT_FALSE(screen()->Cell(i)->Taken());
  }
}

TEST_F(Trophy, FourFreeThenPaidAndEachPaysWhatItShowed) {
  open();
  rig.advance(1.2);
  openScreen();
  // The cells are taken out of order, so the four free ones are counted by gifts opened and not by
  // their place on the screen.
  for (int i : {0, 4, 8, 2}) {
    const std::string shown = cellText(i);
    // Text and unit are read before the tap, to be compared with the event it raises.
    const std::string unit = screen()->CellUnitId(i);
    h().clearEvents();
    tapGift(i);
    auto panels = rig.raised<game::FXPanel>();
    auto money = rig.raised<game::FXMoney>();
    // An offer arrives as a panel event or as a money event, so the two counts together must make
    // one.
    ASSERT_EQ(panels.size() + money.size(), 1u) << "one offer for gift " << i;
    const float paid = panels.empty() ? money[0].Money : panels[0].Value;
    if (!panels.empty()) {
    EXPECT_EQ(panels[0].UnitId, unit);
  }
    // The cell holds formatted text, so the paid amount goes through the same formatter before the
    // comparison.
    EXPECT_EQ(shown, "$" + game::GameEx::FormatCash(paid, false)) << "shown equals paid";
    EXPECT_TRUE(screen()->Cell(i)->Taken());
    // A popup of a free gift may be open over the screen: a GIVEN of another placement closes it.
    if (h().isOpen("UIRdmCollectPP")) {
      h().service<game::IAD>().ShowRewardAd("Ad_Task").forget("test");
      rig.frame();
      native("onReward");
    }
  }
  EXPECT_EQ(global().TrophyPPClickCount(), 4);
  std::string given;
  // Cells count from 0 and event names from 1: index 8 is stored as GiftPP9.
  EXPECT_TRUE(global().TryGetGainPP(8, given));
  EXPECT_EQ(given, "GiftPP9");

  // Taken again: nothing.
  h().clearEvents();
  // The loop above may have shown videos of its own, which must not be counted here.
  rig.fake().clearCalls();
  tapGift(4);
  EXPECT_TRUE(rig.raised<game::FXPanel>().empty());
  EXPECT_TRUE(rig.fake().callsOf("showReward").empty());
  EXPECT_EQ(global().TrophyPPClickCount(), 4);

  // The fifth asks for a video under its own event name and opens on its reward.
  const std::string unit = screen()->CellUnitId(5);
  tapGift(5);
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "GiftPP6");
  // Asking for the video takes nothing yet; the cell changes only with the reward callback below.
  EXPECT_FALSE(screen()->Cell(5)->Taken());
  h().clearEvents();
  native("onReward");
  EXPECT_TRUE(screen()->Cell(5)->Taken());
  EXPECT_EQ(global().TrophyPPClickCount(), 5);
  auto panels = rig.raised<game::FXPanel>();
  auto money = rig.raised<game::FXMoney>();
  EXPECT_EQ(panels.size() + money.size(), 1u);
  if (!panels.empty()) {
    EXPECT_EQ(panels[0].UnitId, unit);
  }
}

// Four opened gifts make a cycle. Leaving after three starts no wait and the reopened screen still
// has them taken; leaving after the fourth sets 480 seconds and puts the count back to 0.
TEST_F(Trophy, ClosingAfterThreeKeepsTheCycleAfterFourStartsEightMinutes) {
  open();
  rig.advance(1.2);
  openScreen();
  for (int i : {0, 1, 2}) tapGift(i);
  // Unused decisions go with the screen.
  const std::string unused = screen()->CellUnitId(7);
  // Cell 7 is never tapped, so its decision is still held here and must be gone once the screen
  // closes.
  ASSERT_TRUE(fx().HasEvent(unused));
  if (h().isOpen("UIRdmCollectPP")) h().service<game::IUI>().CloseUI("UIRdmCollectPP", {});
  rig.frame();
  close();
  EXPECT_FALSE(fx().HasEvent(unused));
  EXPECT_EQ(global().NextMoneyRemainTicks(), 0);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 0u);
  EXPECT_TRUE(h().service<game::IRewardAnim>().GetTopUI().empty());

  openScreen();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(screen()->Cell(i)->Taken(), i < 3) << i;
  tapGift(3);
  if (h().isOpen("UIRdmCollectPP")) h().service<game::IUI>().CloseUI("UIRdmCollectPP", {});
  rig.frame();
  close();
  EXPECT_EQ(global().NextMoneyRemainTicks(), 480);
  EXPECT_EQ(global().TrophyPPClickCount(), 0);
  rig.advance(1.05);
  EXPECT_EQ(countdown(), "08:00");
  rig.advance(1);
  EXPECT_EQ(countdown(), "07:59");
  EXPECT_FALSE(gift()->Shaking());
  // Pressed while it counts: nothing opens.
  gift()->OnGiftClick();
  frames(2);
  EXPECT_FALSE(h().isOpen(kScreen));
}

TEST_F(Trophy, CountdownTexts) {
  open();
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // The hours appear only when there are some: 3601 s is 1 h 0 min 1 s and gets three parts, 480 s
  // is 8 min and gets two.
  for (const Case& c : {Case{3601, "01:00:01"}, Case{480, "08:00"}, Case{61, "01:01"}}) {
    global().SetNetTrophyMoneyTicks(c.seconds, true);
    // Ticked by hand, so the text is rewritten without the clock moving on and taking a second
    // off.
    gift()->Tick();
    EXPECT_EQ(countdown(), c.text) << c.seconds;
  }
}

// Leaves out open() on purpose: with no client there are no offers to fill the cells.
TEST_F(Trophy, WithoutAnOpenRedeemClientEveryGiftIsAnEmptyDisabledCell) {
  // The gift button shows only once the client is open; a screen opened before it must not crash.
  h().service<game::IUI>().OpenUI(kScreen, nullptr, {});
  frames(3);
  ASSERT_NE(screen(), nullptr);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(cellText(i), game::UIRdmTrophyPP::kRefusedText);
    EXPECT_FALSE(screen()->Cell(i)->Enabled());
  }
  // Invokes the click although the cell is disabled, so the handler too must neither count nor
  // pay.
  tapGift(0);
  EXPECT_EQ(global().TrophyPPClickCount(), 0);
  EXPECT_TRUE(rig.raised<game::FXPanel>().empty());
}

}  // namespace
