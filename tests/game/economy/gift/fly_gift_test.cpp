// The fly gift on the game screen and its screen of four boxes, against the fake SDK.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/label.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/gift/fly_gift_comp.hpp"
#include "game/economy/gift/item_fly_gift_box.hpp"
#include "game/economy/gift/ui_rdm_fly_gift.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/game/board/rdm/rdm_rig.hpp"

namespace {

using game::EFlyGiftState;
constexpr const char* kScreen = "UIRdmFlyGift";

// Drives the gift on the bar and its screen. A press only asks for an advertisement; the reward
// arrives when a test plays the SDK's callback with native("onReward").
struct FlyGift : rdm_test::RdmRig {
  game::FlyGiftComp* comp() {
    auto* o = h().engine().find(std::string("UIRoot/") + barPath("FlyGift"));
    return o ? o->getComponent<game::FlyGiftComp>() : nullptr;
  }
  // Lists the states announced since the last clearEvents, in order, so a count covers only what
  // happened after that call.
  std::vector<EFlyGiftState> states() {
    std::vector<EFlyGiftState> out;
    for (auto& e : rig.raised<game::EventToUIFlyGift>()) out.push_back(e.State);
    return out;
  }
  std::size_t countOf(EFlyGiftState s) {
    auto v = states();
    return static_cast<std::size_t>(std::count(v.begin(), v.end(), s));
  }
  // Goes from the panel's object through its host to the behaviour and gives null if a link is
  // missing, as when the screen is closed.
  game::UIRdmFlyGift* screen() {
    auto* o = h().engine().find("UIRoot/" + h().panelPath(kScreen));
    auto* host = o ? o->getComponent<fw::BehaviourHost>() : nullptr;
    return host ? dynamic_cast<game::UIRdmFlyGift*>(host->behaviour()) : nullptr;
  }
  // Opens the screen through the flying button and lets the boxes settle.
  void openScreen() {
    // A failed ASSERT here leaves only this helper, not the test that called it.
    open();
    play(30.5);
    ASSERT_TRUE(barActive("FlyGift/go_BtnFlyGift"));
    ASSERT_TRUE(h().pressUI(barPath("FlyGift/go_BtnFlyGift")));
    rig.frame();
    ASSERT_TRUE(h().isOpen(kScreen));
    // Long enough for the boxes to show their amounts, turn face down and finish shuffling, after
    // which they can be chosen.
    rig.advance(3);
  }
  // Box objects are numbered by their row in kBoxes, so the path follows the table if its rows
  // move. An unknown event gives an empty path.
  std::string boxPath(const char* event) {
    for (int i = 0; i < 4; ++i)
      if (std::string(game::UIRdmFlyGift::kBoxes[i].event) == event) return "Panel/go_Items/Box" + std::to_string(i);
    return {};
  }
  bool pressBox(const char* event) { return h().pressInPanel(kScreen, boxPath(event)); }
};

TEST_F(FlyGift, FliesThirtySecondsAfterTheBarStartsItAndAgainThirtySecondsAfterItLeft) {
  open();
  ASSERT_NE(comp(), nullptr);
  EXPECT_FALSE(barActive("FlyGift/go_BtnFlyGift"));
  // The checks sit on both sides of each limit. The gift starts at 30 s, so at 61.5 s it has flown
  // 31.5 of its 32 s, and at 63 s it is gone. The next start is due 30 s after 62, between the
  // looks at 91 and 93.5 s.
  play(29.5);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 0u);
  play(1);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 1u);
  EXPECT_TRUE(barActive("FlyGift/go_BtnFlyGift"));
  EXPECT_TRUE(comp()->Flying());
  play(31);
  EXPECT_EQ(countOf(EFlyGiftState::ETimeUp), 0u) << "three waves of 10 s and 2 s out";
  play(1.5);
  EXPECT_EQ(countOf(EFlyGiftState::ETimeUp), 1u);
  play(28);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 1u);
  play(2.5);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 2u);
}

TEST_F(FlyGift, APressHidesTheGiftPausesTheBoardAndShowsFourAmountsBeforeTheShuffle) {
  open();
  play(30.5);
  h().clearEvents();
  ASSERT_TRUE(h().pressUI(barPath("FlyGift/go_BtnFlyGift")));
  rig.frame();
  ASSERT_TRUE(h().isOpen(kScreen));
  EXPECT_FALSE(barActive("FlyGift/go_BtnFlyGift"));
  EXPECT_GE(countOf(EFlyGiftState::EGiftClick), 1u);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 1u);
  for (int i = 0; i < 4; ++i) {
    const std::string box = "Panel/go_Items/Box" + std::to_string(i);
    EXPECT_TRUE(h().panelActive(kScreen, box + "/Sel")) << "the amount can be read";
    // Finding "$" at position 0 means that the text starts with it; the amount itself is drawn and
    // not fixed here.
    EXPECT_EQ(h().panelText(kScreen, box + "/Sel/TxtNumber").rfind("$", 0), 0u);
  }
  rig.advance(3);
  for (int i = 0; i < 4; ++i) {
    const std::string box = "Panel/go_Items/Box" + std::to_string(i);
    EXPECT_FALSE(h().panelActive(kScreen, box + "/Sel")) << "face down after the flip";
    EXPECT_TRUE(h().panelActive(kScreen, box + "/ad"));
  }
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_Fill/TxtProg"), "0/4");
}

TEST_F(FlyGift, AWatchedBoxOpensDispatchesItsOfferAndLeavesThePopupOpen) {
  openScreen();
  auto* s = screen();
  ASSERT_NE(s, nullptr);
  auto* box = s->Box("FlyAM1");
  ASSERT_NE(box, nullptr);
  // Kept from before the press, to check below that the popup is for the very offer this box was
  // holding.
  const std::string unit = box->UnitId;
  ASSERT_FALSE(unit.empty());
  rig.fake().clearCalls();
  ASSERT_TRUE(pressBox("FlyAM1"));
  rig.frame();
  auto shows = rig.fake().callsOf("showReward");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].text(), "FlyAM1") << "the box's event is the placement";
  h().clearEvents();
  // The video counts as watched only now; this callback, not the press, opens the box and sends
  // its offer.
  native("onReward");
  EXPECT_TRUE(box->Opened());
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_Fill/TxtProg"), "1/4");
  auto panels = rig.raised<game::FXPanel>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].UnitId, unit);
  EXPECT_EQ(panels[0].Currency, "Amazon");
  rig.frame();
  EXPECT_TRUE(h().isOpen("UIRdmCollectAM")) << "the popup opened by the dispatch outlives the reward that caused it";

  // The open box asks for nothing more.
  rig.fake().clearCalls();
  // Calls the button's handler directly, since the popup now lies over the screen. The silence
  // below is thus due to the open box, not to a covered button.
  s->Box("FlyAM1")->BtnItem.get()->OnClick().invoke();
  rig.frame();
  EXPECT_TRUE(rig.fake().callsOf("showReward").empty());
}

TEST_F(FlyGift, ARewardOfAnotherPlacementChangesNothing) {
  openScreen();
  // The reward callback itself names no box, so the screen has to tell by the placement that this
  // video was not one of its own.
  h().service<game::IAD>().ShowRewardAd("Ad_Task").forget("test");
  rig.frame();
  h().clearEvents();
  native("onReward");
  EXPECT_EQ(screen()->OpenedCount(), 0);
  EXPECT_EQ(h().panelText(kScreen, "Panel/go_Fill/TxtProg"), "0/4");
  EXPECT_TRUE(rig.raised<game::FXPanel>().empty());
}

TEST_F(FlyGift, AllFourThenTheFinalBoxNamesBoxPPClosesAndTheGiftReturns) {
  openScreen();
  for (const auto& row : game::UIRdmFlyGift::kBoxes) {
    // A popup of the previous box sits over the screen; its own GIVEN closes it below.
    ASSERT_TRUE(screen()->Box(row.event)) << row.event;
    // Invokes the handler itself, because a press on the screen could land on the popup of the
    // previous box.
    screen()->Box(row.event)->BtnItem.get()->OnClick().invoke();
    rig.frame();
    native("onReward");
  }
  EXPECT_EQ(screen()->OpenedCount(), 4);
  EXPECT_TRUE(h().panelActive(kScreen, "Panel/go_BtnReward/Ready"));
  h().clearEvents();
  screen()->OnBtnReward();
  rig.frame();
  // The final offer may be paid at once or announced by a popup, so either event is accepted.
  bool named = !rig.raised<game::FXMoney>().empty();
  for (auto& p : rig.raised<game::FXPanel>()) named |= p.EventName == "BoxPP";
  EXPECT_TRUE(named) << "the final box names BoxPP";
  EXPECT_FALSE(h().isOpen(kScreen));
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kScreen), 0u);
  EXPECT_GE(countOf(EFlyGiftState::EEnterNextCycle), 1u);
  // The 30 s wait starts again when the screen closes: nothing at 29.5 s, a new flight by 31 s.
  play(29.5);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 0u);
  play(1.5);
  EXPECT_EQ(countOf(EFlyGiftState::EStartFly), 1u);
}

TEST_F(FlyGift, ClosingForgetsTheOffersOfShutBoxes) {
  openScreen();
  // The ids are copied while the screen is open, since its boxes cannot be asked after the close.
  std::vector<std::string> units;
  for (const auto& row : game::UIRdmFlyGift::kBoxes) units.push_back(screen()->Box(row.event)->UnitId);
  // Shows that the offers were held before, without which their absence after the close would
  // prove nothing.
  for (auto& u : units) EXPECT_TRUE(fx().HasEvent(u));
  ASSERT_TRUE(h().pressInPanel(kScreen, "Panel/go_BtnReturn"));
  rig.frame();
  EXPECT_FALSE(h().isOpen(kScreen));
  for (auto& u : units) EXPECT_FALSE(fx().HasEvent(u));
}

}  // namespace

namespace {

// Opens the screen directly, without the bar and its flight, so the boxes ask for their offers
// while the client is still closed.
TEST_F(FlyGift, ABoxTheRulesRefuseIsEmptyAndAsksForNoVideo) {
  // Before the client opens every offer is refused.
  h().service<game::IUI>().OpenUI(kScreen, nullptr, {});
  frames(2);
  ASSERT_NE(screen(), nullptr);
  rig.advance(3);
  rig.fake().clearCalls();
  // A refused box stays on the screen with its empty text and no mark, and its button still
  // reacts, so the handler itself must hold back the request for a video.
  for (const auto& row : game::UIRdmFlyGift::kBoxes) {
    auto* box = screen()->Box(row.event);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Refused());
    EXPECT_EQ(box->TxtNumber->text(), game::ItemFlyGiftBox::kEmptyText);
    EXPECT_FALSE(box->ad->activeSelf()) << "no advertisement mark";
    box->BtnItem.get()->OnClick().invoke();
  }
  frames(2);
  EXPECT_TRUE(rig.fake().callsOf("showReward").empty());
}

}  // namespace
