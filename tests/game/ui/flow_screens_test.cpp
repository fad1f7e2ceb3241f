/*
 * Walks the game through its pause, home, revive and finish screens by raising status requests and
 * pressing buttons by path, then checks which screens are open, which status the controller holds
 * and which requests were raised. The revive offer is the state that links the tests: a failure
 * opens UIReceive while the offer stands and UIFinish once it is used up. Events pile up in the
 * harness, so a test clears them right before the step whose requests it wants to count.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.hpp"
#include "game/board/screens/score_texts.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/shell/config/game_const.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EGameStatus;
using screens_testing::kHud;
using screens_testing::ScreensTest;

using FlowScreens = ScreensTest;

TEST_F(FlowScreens, PauseScreenPausesAndItsButtonsResumeRestartAndGoHome) {
  struct Case {
    const char* button;
    EGameStatus held;
    bool gameScreen;  // UIGame still open
    bool home;
  };
  // The home row has to stay last: it closes UIGame, and with it goes the pause button that the
  // next round would press.
  const Case cases[] = {
      {"BtnContinue", EGameStatus::Fighting, true, false},
      {"BtnRestart", EGameStatus::Fighting, true, false},
      {"BtnHome", EGameStatus::Ready, false, true},
  };
  for (const auto& c : cases) {
    progress().AddScore(40);
    // Cleared in each round, so the requests counted below belong to this button alone.
    h.clearEvents();
    ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnPause")) << c.button;
    h.frame();
    EXPECT_TRUE(open("UIPause")) << c.button;
    EXPECT_EQ(controller().Status(), EGameStatus::Pause) << c.button;
    EXPECT_TRUE(board().PauseAllLoops) << c.button;
    ASSERT_TRUE(h.pressUI(std::string("Layer1/UIPause/Panel/") + c.button)) << c.button;
    h.frames(3);
    EXPECT_FALSE(open("UIPause")) << c.button;
    EXPECT_EQ(controller().Status(), c.held) << c.button;
    EXPECT_EQ(open("UIGame"), c.gameScreen) << c.button;
    EXPECT_EQ(open("UIHome"), c.home) << c.button;
    EXPECT_EQ(count(EGameStatus::ToResume) >= 1, true) << c.button << ": the screen's close resumes";
  }
  // The loop's last clear was in the home round, so the list holds that round's requests; a resume
  // arriving after ToHome would set the board running behind the home screen.
  EXPECT_EQ(requests().back(), EGameStatus::ToHome) << "home is the last request, after the close's resume";
}

TEST_F(FlowScreens, HomeShowsLevelAndBestAndStartsANewGameThatRestoresTheRevive) {
  progress().AddScore(777);
  request(EGameStatus::ToFail);
  ASSERT_TRUE(open("UIReceive"));
  // The offer is closed by hand and ToReceive raised directly, which uses up the revive without
  // going through an advertisement.
  ui().CloseUI("UIReceive", {});
  request(EGameStatus::ToReceive);  // the revive is used up
  ASSERT_FALSE(controller().CanReceive());
  request(EGameStatus::ToHome);
  ASSERT_TRUE(open("UIHome"));
  h.frame();
  EXPECT_EQ(h.labelText("Layer1/UIHome/Card/TxtLevel"), "LEVEL " + std::to_string(progress().GameLevel()));
  EXPECT_EQ(h.labelText("Layer1/UIHome/Card/Best/TxtBestScore"), "777") << "the last game's score counts";

  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIHome/BtnStart"));
  ASSERT_TRUE(h.runUntil([&] { return open("UIGame") && controller().Status() == EGameStatus::Fighting; }, 60));
  EXPECT_FALSE(open("UIHome"));
  EXPECT_EQ(requests().front(), EGameStatus::ToNormalStart);
  // The revive spent above is back, so a new game does not inherit the last one's used-up offer.
  EXPECT_TRUE(controller().CanReceive());
  h.frames(2);
  EXPECT_EQ(h.labelText(std::string(kHud) + "ScoreBox/TxtScore"), "0");
}

TEST_F(FlowScreens, TheHomeScreensBallsWearTheBoardsOwnFaces) {
  request(EGameStatus::ToHome);
  ASSERT_TRUE(open("UIHome"));
  auto* home = object("Layer1/UIHome");
  ASSERT_NE(home, nullptr);
  std::vector<std::string> faces;
  for (const auto& child : home->children()) {
    // The home screen has other children too; the faces are collected in child order, which the
    // final comparison relies on.
    if (child->name() != "Ball") continue;
    auto* img = child->getComponent<eng::ui::Image>();
    ASSERT_NE(img, nullptr);
    ASSERT_TRUE(img->sprite());
    // Looking the face up by its own name must give back the same sprite, so a separate picture
    // that merely shares the name fails.
    EXPECT_EQ(img->sprite(), game::BallFaces::Atlas()->getSprite(img->sprite()->name())) << "a face of the board's atlas";
    EXPECT_EQ(img->color(), eng::Color::white()) << "in the face's own colours";
    faces.push_back(img->sprite()->name());
  }
  EXPECT_EQ(faces, (std::vector<std::string>{"2", "4", "8", "16"}));
}

TEST_F(FlowScreens, DecliningTheReviveRestartsAndKeepsTheOfferForTheNextFailure) {
  request(EGameStatus::ToFail);
  ASSERT_TRUE(open("UIReceive"));
  h.clearEvents();
  // The decline button fades in after 2 s; until then a press does nothing.
  h.pressUI("Layer1/UIReceive/Panel/BtnContinue");
  // One second in, the button is still inside its 2 s wait, so neither this press nor the one
  // before may restart the game.
  h.advance(1.0);
  h.pressUI("Layer1/UIReceive/Panel/BtnContinue");
  EXPECT_EQ(count(EGameStatus::ToRestart), 0u);
  EXPECT_TRUE(open("UIReceive"));
  // 1.0 + 1.5 = 2.5 s since the screen opened, past the 2 s wait, so the press now has to be
  // accepted.
  h.advance(1.5);
  ASSERT_TRUE(h.pressUI("Layer1/UIReceive/Panel/BtnContinue"));
  h.frames(2);
  EXPECT_EQ(count(EGameStatus::ToRestart), 1u);
  EXPECT_FALSE(open("UIReceive"));
  // Declining does not spend the offer, which is why the next failure opens UIReceive again and
  // not UIFinish.
  EXPECT_TRUE(controller().CanReceive());
  EXPECT_EQ(controller().Status(), EGameStatus::Fighting);

  request(EGameStatus::ToFail);
  EXPECT_TRUE(open("UIReceive")) << "offered again";
  EXPECT_FALSE(open("UIFinish"));
}

TEST_F(FlowScreens, AReviveWithoutAnAdvertisementLeavesTheOfferOpen) {
  // With no advertisement ready the press itself still lands, but it must neither revive nor close
  // the screen, or the player would lose the offer for nothing.
  ad.ready = false;
  request(EGameStatus::ToFail);
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIReceive/Panel/BtnReceive"));
  h.frames(2);
  EXPECT_EQ(count(EGameStatus::ToReceive), 0u);
  EXPECT_TRUE(open("UIReceive"));
  EXPECT_TRUE(controller().CanReceive());
}

TEST_F(FlowScreens, FinishScreenShowsTheScoreAndABestNeverBelowIt) {
  progress().AddScore(350);
  // Uses up the revive first, so that the failure on the next line goes straight to the finish
  // screen.
  request(EGameStatus::ToReceive);
  request(EGameStatus::ToFail);
  ASSERT_TRUE(open("UIFinish"));
  h.frame();
  EXPECT_EQ(h.labelText("Layer1/UIFinish/Panel/TxtScore"), "SCORE\n<color=#FFFF00>350</color>");
  EXPECT_EQ(h.labelText("Layer1/UIFinish/Panel/TxtBestScore"), "BEST:<color=#FFFF00>350</color>");
  EXPECT_TRUE(h.logContains("破纪录"));
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIFinish/Panel/BtnRestart"));
  h.frames(2);
  EXPECT_EQ(requests(), std::vector<EGameStatus>{EGameStatus::ToRestart});
  EXPECT_FALSE(open("UIFinish"));
  EXPECT_EQ(progress().HighScore(), 350);
}

TEST(ScoreTexts, BestIsTheLargerOfTheRecordAndTheRun) {
  struct Case {
    int score, high;
    const char* best;
    bool breaks;
  };
  // The best is the larger of the two numbers, and a record breaks on a strictly higher score: 350
  // against 100 does, while the ties 100 against 100 and 0 against 0 do not.
  const Case cases[] = {{350, 100, "BEST:<color=#FFFF00>350</color>", true},
                        {80, 100, "BEST:<color=#FFFF00>100</color>", false},
                        {100, 100, "BEST:<color=#FFFF00>100</color>", false},
                        {0, 0, "BEST:<color=#FFFF00>0</color>", false}};
  for (const auto& c : cases) {
    auto t = game::ScoreTexts::Of(c.score, c.high);
    EXPECT_EQ(t.best, c.best) << c.score << "/" << c.high;
    EXPECT_EQ(t.breakRecord, c.breaks) << c.score << "/" << c.high;
    EXPECT_EQ(t.score, "SCORE\n<color=#FFFF00>" + std::to_string(c.score) + "</color>");
  }
}

TEST_F(FlowScreens, OnlyAWatchedReviveAdvertisementRevives) {
  request(EGameStatus::ToFail);
  ASSERT_TRUE(open("UIReceive"));
  h.clearEvents();
  // Raises the advertisement event directly, so unit and status can be paired freely, then gives
  // the screens two frames to react.
  auto raise = [&](const std::string& unit, game::ADStatus status) {
    game::ADEvent e;
    e.UnitID = unit;
    e.Status = status;
    game::KorvexEx::Call(e);
    h.frames(2);
  };
  struct Case {
    std::string unit;
    game::ADStatus status;
  };
  // Rewards for other units, a reward without a unit, and the revive unit with a status other than
  // GIVEN: a row that matches in one part alone must not revive.
  const Case others[] = {{"AD_PropAbsorb", game::ADStatus::GIVEN},
                         {"AD_PropHammer", game::ADStatus::GIVEN},
                         {"", game::ADStatus::GIVEN},
                         {game::GameConst::Ad_Revive, game::ADStatus::SHOW},
                         {game::GameConst::Ad_Revive, game::ADStatus::CLOSE}};
  for (const auto& c : others) {
    raise(c.unit, c.status);
    EXPECT_EQ(count(EGameStatus::ToReceive), 0u) << c.unit << " " << static_cast<int>(c.status);
    EXPECT_TRUE(open("UIReceive")) << c.unit;
  }
  EXPECT_TRUE(controller().CanReceive());
  // The same screen has sat through every row above, so this also shows that the wrong events did
  // not stop it from listening.
  raise(game::GameConst::Ad_Revive, game::ADStatus::GIVEN);
  EXPECT_EQ(count(EGameStatus::ToReceive), 1u);
  EXPECT_FALSE(open("UIReceive"));
  EXPECT_FALSE(controller().CanReceive());
}

}  // namespace
