/*
 * Checks the in-game display: score, level and ball bar, the prop buttons' badges, and the
 * countdown that warns before the game fails. The countdown tests raise warning events as the
 * board would, advance time by amounts that avoid the whole-second steps, and read the number
 * shown and the count of ToFail requests. A countdown takes five seconds, from 5 down to 1, unless
 * it is stopped, held or swept away by a restart.
 */
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EGameFinishWarningStaus;
using game::EGameStatus;
using screens_testing::kHud;
using screens_testing::ScreensTest;

using Hud = ScreensTest;

// The slider's value is a number of balls, not a share of the bar: 12 destroyed balls read as 12.
float bar(ScreensTest& t) {
  return t.object(std::string(kHud) + "Level/Slider")->getComponent<eng::ui::Slider>()->value();
}

TEST_F(Hud, FollowsScoreLevelAndTheDestroyedBallBar) {
  EXPECT_EQ(h.labelText(std::string(kHud) + "ScoreBox/TxtScore"), "0");
  EXPECT_EQ(h.labelText(std::string(kHud) + "Level/CurLevel"), std::to_string(progress().GameLevel()));
  EXPECT_EQ(bar(*this), 0.0f);

  progress().AddScore(120);
  progress().AddDesBall(12);
  h.frame();
  EXPECT_EQ(h.labelText(std::string(kHud) + "ScoreBox/TxtScore"), "120");
  EXPECT_EQ(bar(*this), 12.0f);

  // Crossing the threshold with one ball to spare: the bar restarts at 1 and the level texts
  // change a moment after the level-up sound.
  const int level = progress().GameLevel();
  // 12 + 19 = 31 with one ball to spare, so the threshold here is 30 and the bar carries on from 1
  // instead of 0.
  progress().AddDesBall(19);
  ASSERT_EQ(progress().GameLevel(), level + 1);
  // Read without a frame in between: the bar moves inside AddDesBall, while the level texts wait
  // for the delay below.
  EXPECT_EQ(bar(*this), 1.0f);
  EXPECT_EQ(h.labelText(std::string(kHud) + "Level/CurLevel"), std::to_string(level)) << "not yet";
  h.advance(0.35);
  EXPECT_EQ(h.labelText(std::string(kHud) + "Level/CurLevel"), std::to_string(level + 1));
  EXPECT_EQ(h.labelText(std::string(kHud) + "Level/NextLevel"), std::to_string(level + 2));
}

TEST_F(Hud, PropButtonsShowTheCountOrTheAdvertisementBadge) {
  struct Case {
    int absorb, hammer;
  };
  for (auto c : {Case{0, 0}, Case{2, 0}, Case{0, 7}, Case{1, 3}}) {
    // The call takes a difference, and counts carry over between rows, so the current count is
    // taken off first: going from 2 and 0 to 0 and 7 passes -2 and +7.
    progress().ChangePropAbsorbCount(c.absorb - progress().PropAbsrobCount(), false);
    progress().ChangePropHammerCount(c.hammer - progress().PropHammerCount(), false);
    h.advance(1.0);  // the flown pictures land
    const std::string label = std::to_string(c.absorb) + "/" + std::to_string(c.hammer);
    EXPECT_EQ(active(std::string(kHud) + "BtnAbsorb/ad"), c.absorb == 0) << label;
    EXPECT_EQ(active(std::string(kHud) + "BtnAbsorb/point"), c.absorb > 0) << label;
    EXPECT_EQ(active(std::string(kHud) + "BtnHammer/ad"), c.hammer == 0) << label;
    if (c.hammer > 0) {
      EXPECT_EQ(h.labelText(std::string(kHud) + "BtnHammer/point"), std::to_string(c.hammer)) << label;
    }
  }
}

// ------------------------------------------------------------------ the finish countdown

using Countdown = ScreensTest;

TEST_F(Countdown, CountsFiveToOneThenFailsWithTheReviveAndAfterATakenReviveWithTheFinish) {
  warn(EGameFinishWarningStaus::ERunnning);
  // Read half-way between the one-second steps.
  h.advance(0.5);
  std::vector<std::string> shown;
  // The readings fall at 0.5, 1.5, 2.5, 3.5 and 4.5 s, one inside each second; the advance after
  // the loop reaches 5.5 s and so passes the failure at 5 s.
  for (int i = 0; i < 5; ++i) {
    if (i > 0) h.advance(1.0);
    shown.push_back(countdownText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(count(EGameStatus::ToFail), 0u);
  h.advance(1.0);
  EXPECT_EQ(count(EGameStatus::ToFail), 1u);
  EXPECT_EQ(countdownText(), "") << "the number goes away with the game";
  ASSERT_TRUE(h.runUntil([&] { return open("UIReceive"); }, 10));

  // Taking the revive: the advertisement's mask resumes play, its reward continues the board.
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIReceive/Panel/BtnReceive"));
  h.frames(3);
  EXPECT_EQ(requests(), (std::vector<EGameStatus>{EGameStatus::Pause, EGameStatus::ToResume, EGameStatus::ToReceive}));
  EXPECT_EQ(ad.requests, std::vector<std::string>{"Ad_Revive"});
  EXPECT_FALSE(open("UIReceive"));
  EXPECT_FALSE(controller().CanReceive());
  EXPECT_EQ(controller().Status(), EGameStatus::Fighting);

  // The revive has been spent, so the same countdown must now end at UIFinish.
  warn(EGameFinishWarningStaus::ERunnning);
  h.advance(5.1);
  ASSERT_TRUE(h.runUntil([&] { return open("UIFinish"); }, 10));
  EXPECT_FALSE(open("UIReceive"));
}

TEST_F(Countdown, AMergeTapStopsItAndTheNextWarningStartsAgainAtFive) {
  warn(EGameFinishWarningStaus::ERunnning);
  h.advance(2.5);
  EXPECT_EQ(countdownText(), "3");
  warn(EGameFinishWarningStaus::EStop);  // what the board raises for a merging tap
  h.frame();
  EXPECT_EQ(countdownText(), "");
  // Longer than a whole countdown, which tells a stopped one from one that is merely hidden.
  h.advance(6.0);
  EXPECT_EQ(count(EGameStatus::ToFail), 0u);
  warn(EGameFinishWarningStaus::ERunnning);
  h.frame();
  EXPECT_EQ(countdownText(), "5");
}

TEST_F(Countdown, APropButtonPressHoldsItUntilTheNextWarningRequest) {
  // With hammers in stock the button turns on the aim; with none it would ask for an advertisement
  // instead.
  progress().ChangePropHammerCount(2, false);
  h.advance(1.0);
  warn(EGameFinishWarningStaus::ERunnning);
  h.advance(1.5);
  EXPECT_EQ(countdownText(), "4");
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer"));
  EXPECT_EQ(hud()->FinishWarningStaus(), EGameFinishWarningStaus::EPause);
  h.advance(10.0);
  EXPECT_EQ(count(EGameStatus::ToFail), 0u) << "held";
  // The board asks again (the aim is off once more): it runs on from the number it held.
  aims().OpenPropTip(game::EPropType::EHammer, false);
  warn(EGameFinishWarningStaus::ERunnning);
  // 1.5 s had run before the hold, and 0.6 more makes 2.1, so 3 shows. Had the current second
  // started afresh, the text would still be 4.
  h.advance(0.6);
  EXPECT_EQ(countdownText(), "3");
  // 2.1 + 3.0 = 5.1 s of counted time, just past the end; the 10 s on hold do not count.
  h.advance(3.0);
  EXPECT_EQ(count(EGameStatus::ToFail), 1u);
}

TEST_F(Countdown, KeepsCountingUnderThePauseScreen) {
  warn(EGameFinishWarningStaus::ERunnning);
  h.advance(1.0);
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnPause"));
  EXPECT_TRUE(open("UIPause"));
  EXPECT_EQ(controller().Status(), EGameStatus::Pause);
  // 1.0 + 4.2 = 5.2 s, so the failure comes although the controller is paused the whole time.
  h.advance(4.2);
  EXPECT_EQ(count(EGameStatus::ToFail), 1u);
}

TEST_F(Countdown, RestartingFromThePauseScreenStartsWithoutACountdown) {
  warn(EGameFinishWarningStaus::ERunnning);
  h.advance(1.0);
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnPause"));
  ASSERT_TRUE(h.pressUI("Layer1/UIPause/Panel/BtnRestart"));
  h.frames(3);
  EXPECT_EQ(countdownText(), "");
  // Far past the 4 s that the old countdown had left, so a survivor of the restart would show up
  // as a failure.
  h.advance(6.0);
  EXPECT_EQ(count(EGameStatus::ToFail), 0u);
}

}  // namespace
