/*
 * Boots a game in a test harness, drives its status by sending requests over the event bus, and
 * checks the status the controller holds, the state of the board's loops and the screens that
 * open. The fixture boots to the first game, registers bare screen templates and waits for
 * Fighting, so each test body starts from that status. A test then calls request, which clears the
 * recorded events, sends one status and runs three frames. After it, handled lists the statuses
 * reported since that clearing, so it reflects the latest request alone.
 */
#include <gtest/gtest.h>

#include "framework/assets/asset_loader.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/game/board/board_fixture.hpp"

namespace {

using game::EGameStatus;

// The status machine driven through the bus, with stand-in screens so that each opening is seen.
struct StatusMachine : ::testing::Test {
  testing_support::GameHarness h;

  void SetUp() override {
    ASSERT_TRUE(h.bootToFirstGame());
    auto& assets = h.service<fw::AssetLoader>();
    // Each template makes an empty object with the screen's name, which is enough for screen() to
    // find it. They are registered before the wait for Fighting so that the openings the tests
    // look for use them.
    for (const char* name : {"UIGame", "UIReceive", "UIFinish", "UIHome"})
      assets.registerTemplate(std::string("Assets/Test/") + name + ".prefab",
                              [name](eng::Engine& e, eng::Transform* parent) { return e.createObject(name, parent); });
    ASSERT_TRUE(h.runUntil([&] { return gc().Status() == EGameStatus::Fighting; }, 30));
  }
  game::IGameController& gc() { return h.service<game::IGameController>(); }
  game::GameBoard& board() { return *gc().Board(); }
  bool screen(const char* name) { return h.service<game::IUI>().IsExistUI(name, false); }
  // Dropping the recorded events first means that anything a test needs from an earlier request
  // must be read before the next one is sent.
  void request(EGameStatus s) {
    h.clearEvents();
    game::KorvexEx::Call(game::EventGameStausChange(s));
    h.frames(3);
  }
  std::vector<EGameStatus> handled() {
    std::vector<EGameStatus> out;
    for (auto& e : h.eventsOf<game::EventGameStateAfter>()) out.push_back(e.GameStatus);
    return out;
  }
};

TEST_F(StatusMachine, FirstGameStartsWithBoardAndNoHomeScreen) {
  EXPECT_TRUE(gc().IsGameRunning());
  ASSERT_NE(gc().Board(), nullptr);
  EXPECT_TRUE(board().gameObject().activeSelf());
  EXPECT_TRUE(board().LoopsRunning());
  EXPECT_FALSE(board().PauseAllLoops);
  EXPECT_FALSE(screen("UIHome"));
  EXPECT_TRUE(gc().CanReceive());
}

TEST_F(StatusMachine, TransitionTable) {
  struct Step {
    EGameStatus request;
    EGameStatus held;
    bool paused;       // the board's loops idle
    bool canReceive;
    const char* screenOpened;  // null: none expected
  };
  // The rows run in order on one game, so each starts from what the row before it left, and moving
  // a row changes the expected values. The revive offer shows this: the first two ToFail rows open
  // UIReceive because the offer stands, ToReceive uses it up, and the next two open UIFinish
  // instead. ToRestart does not bring the offer back, but ToNormalStart does.
  const Step steps[] = {
      {EGameStatus::Pause, EGameStatus::Pause, true, true, nullptr},
      {EGameStatus::ToResume, EGameStatus::Fighting, false, true, nullptr},
      {EGameStatus::ToFail, EGameStatus::Pause, true, true, "UIReceive"},
      {EGameStatus::ToRestart, EGameStatus::Fighting, false, true, nullptr},   // declining keeps the offer
      {EGameStatus::ToFail, EGameStatus::Pause, true, true, "UIReceive"},
      {EGameStatus::ToResume, EGameStatus::Fighting, false, true, nullptr},    // the advertisement's mask ends
      {EGameStatus::ToReceive, EGameStatus::Fighting, false, false, nullptr},  // the revive is taken
      {EGameStatus::ToFail, EGameStatus::Pause, true, false, "UIFinish"},
      {EGameStatus::ToRestart, EGameStatus::Fighting, false, false, nullptr},
      {EGameStatus::ToFail, EGameStatus::Pause, true, false, "UIFinish"},
      {EGameStatus::ToHome, EGameStatus::Ready, true, false, "UIHome"},
      {EGameStatus::ToNormalStart, EGameStatus::Fighting, false, true, nullptr},  // a new game restores it
  };
  for (const auto& s : steps) {
    const std::string label = game::ToString(s.request);
    // Read before the request, so a screen left open by an earlier row cannot pass for one this
    // row opened.
    const bool before = s.screenOpened && screen(s.screenOpened);
    request(s.request);
    EXPECT_EQ(gc().Status(), s.held) << label;
    EXPECT_EQ(board().PauseAllLoops, s.paused) << label;
    EXPECT_EQ(gc().CanReceive(), s.canReceive) << label;
    if (s.screenOpened) {
      EXPECT_TRUE(!before && screen(s.screenOpened)) << label << " opens " << s.screenOpened;
    }
    // The event carries the status that was asked for, not the one now held: the ToFail rows hold
    // Pause, yet the list is exactly one ToFail.
    EXPECT_EQ(handled(), std::vector<EGameStatus>{s.request}) << label;
    // Close what opened so that the next opening is seen.
    for (const char* name : {"UIReceive", "UIFinish", "UIHome"}) h.service<game::IUI>().CloseUI(name, {});
    h.frame();
  }
}

TEST_F(StatusMachine, GoingHomeHidesTheBoardAndResumeThereOnlyTicks) {
  request(EGameStatus::ToHome);
  EXPECT_FALSE(board().gameObject().activeSelf());
  EXPECT_FALSE(board().LoopsRunning());
  EXPECT_FALSE(screen("UIGame"));
  EXPECT_TRUE(screen("UIHome"));
  // ToResume sets the status to Fighting even from the home screen, but the board object stays
  // inactive. The second of play that follows shows that the status alone brings no balls.
  request(EGameStatus::ToResume);
  EXPECT_EQ(gc().Status(), EGameStatus::Fighting);
  EXPECT_FALSE(board().gameObject().activeSelf()) << "resume does not start the board";
  EXPECT_TRUE(board().GetBoardBalls().empty());
  h.advance(1.0);
  EXPECT_TRUE(board().GetBoardBalls().empty()) << "no drops on the home screen";
}

TEST_F(StatusMachine, FinishWarningUnlessAPropAimIsOn) {
  request(EGameStatus::ToFinishWarning);
  auto w = h.eventsOf<game::EventGameFinishWarning>();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].Staus, game::EGameFinishWarningStaus::ERunnning);
  EXPECT_EQ(gc().Status(), EGameStatus::Fighting) << "a warning request changes no status";

  h.service<game::IUIGameManager>().OpenPropTip(game::EPropType::EHammer, true);
  // The same request is sent again with the hammer tip open. It is still handled, as the last
  // check shows, but raises no warning. The warning counted above is gone because request cleared
  // it.
  request(EGameStatus::ToFinishWarning);
  EXPECT_TRUE(h.eventsOf<game::EventGameFinishWarning>().empty());
  EXPECT_EQ(handled(), std::vector<EGameStatus>{EGameStatus::ToFinishWarning});
}

TEST_F(StatusMachine, OtherPayloadsAreIgnored) {
  h.clearEvents();
  auto* core = fw::Core::main();
  // Sends a plain string under the name of the status event, so the handler has to tell by the
  // payload's type that it is not a request. Were the text taken for one, ToFail would have left
  // the status at Pause.
  core->events().emit(game::EventGameStausChange::kName, "default", std::string("ToFail"));
  h.frames(2);
  EXPECT_EQ(gc().Status(), EGameStatus::Fighting);
  EXPECT_TRUE(h.eventsOf<game::EventGameStateAfter>().empty());
}

TEST_F(StatusMachine, TickStepsInputAndCommandsOnlyWhileFighting) {
  request(EGameStatus::Pause);
  auto& commands = h.service<game::ICommand>();
  int ran = 0;
  // The command is queued while the game is paused, and must stay in the queue through the three
  // frames below. ToFinish ends it on its first run, which is why ran is 1 and not 3 after the
  // three frames of the resuming request.
  gc().AddDropBallCmd([&](game::ActionCommand& c) {
    ++ran;
    c.ToFinish();
  });
  h.frames(3);
  EXPECT_EQ(ran, 0) << "queued commands wait while paused";
  EXPECT_EQ(commands.CommandCount(), 1);
  request(EGameStatus::ToResume);
  EXPECT_EQ(ran, 1);
}

TEST_F(StatusMachine, AReviveTakenWhilePausedUsesTheOfferAndKeepsThePause) {
  request(EGameStatus::ToFail);  // the revive screen: paused, loops stopped
  ASSERT_EQ(gc().Status(), EGameStatus::Pause);
  ASSERT_FALSE(board().LoopsRunning());
  // The transition table resumes before it takes the revive; here the request comes straight from
  // Pause. Taking it restarts the loops that ToFail stopped, but PauseAllLoops stays true, so they
  // run without doing anything until ToResume.
  request(EGameStatus::ToReceive);
  EXPECT_FALSE(gc().CanReceive()) << "the revive is used up whatever the held status";
  EXPECT_TRUE(board().LoopsRunning()) << "the board cleared and restarted its loops";
  EXPECT_EQ(gc().Status(), EGameStatus::Pause) << "a revive changes no held status";
  EXPECT_TRUE(board().PauseAllLoops) << "so the restarted loops idle";
  EXPECT_EQ(handled(), std::vector<EGameStatus>{EGameStatus::ToReceive});
  request(EGameStatus::ToResume);
  EXPECT_FALSE(board().PauseAllLoops);
  for (const char* name : {"UIReceive", "UIFinish"}) h.service<game::IUI>().CloseUI(name, {});
}

}  // namespace
