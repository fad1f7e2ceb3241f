/*
 * Exercises the prop buttons with their aims, and the top layer's toast, loading mask and money
 * blast, together with the pause set behind the mask. Most tests press HUD buttons or raise a
 * message, advance a set time, then read three things: the objects on screen, the recorded events
 * and the game's state. Events pile up until cleared, so tests that compare a whole list of tips
 * clear it first. Waits are chosen against animation lengths, so changing a tween's duration can
 * call for new numbers here.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "tests/game/ui/even_steps.hpp"
#include "engine/render/particle_system.hpp"
#include "game/board/effect/eff_fireworks.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EGameStatus;
using game::EPropType;
using game::EventTipMessage;
using screens_testing::kHud;
using screens_testing::ScreensTest;

using PropAims = ScreensTest;

// Kinds of the tips recorded since the last clear, in the order they were raised; comparing the
// whole list also catches an extra or repeated tip.
std::vector<EventTipMessage::Staus> tipKinds(ScreensTest& t) {
  std::vector<EventTipMessage::Staus> out;
  for (auto& e : t.h.eventsOf<EventTipMessage>()) out.push_back(e.TipStaus);
  return out;
}

TEST_F(PropAims, OneAimAtATimeAndClosingOneClosesBoth) {
  // With two of each prop in hand a press toggles the aim; with none it would ask for an
  // advertisement instead.
  progress().ChangePropAbsorbCount(2, false);
  progress().ChangePropHammerCount(2, false);
  h.advance(1.0);
  h.clearEvents();
  struct Step {
    const char* button;
    bool absorb, hammer;
  };
  const Step steps[] = {
      {"BtnAbsorb", true, false},
      {"BtnHammer", false, true},  // switching closes the other
      {"BtnHammer", false, false},  // pressing again closes it
      {"BtnAbsorb", true, false},
      {"BtnAbsorb", false, false},
  };
  for (const auto& s : steps) {
    ASSERT_TRUE(h.pressUI(std::string(kHud) + s.button)) << s.button;
    EXPECT_EQ(aims().PropTipIsShowingByType(EPropType::EBallAbsorb), s.absorb) << s.button;
    EXPECT_EQ(aims().PropTipIsShowingByType(EPropType::EHammer), s.hammer) << s.button;
  }
  // Five presses give five tips. Switching from absorb to hammer raises just the hammer's start,
  // with no stop for absorb; a stop comes only when a press leaves no aim on.
  EXPECT_EQ(tipKinds(*this),
            (std::vector<EventTipMessage::Staus>{EventTipMessage::Staus::EStart, EventTipMessage::Staus::EStart,
                                                 EventTipMessage::Staus::EStop, EventTipMessage::Staus::EStart,
                                                 EventTipMessage::Staus::EStop}));
  // Index 1 is the second press, the switch to the hammer, so the text must already name the new
  // prop.
  EXPECT_EQ(h.eventsOf<EventTipMessage>()[1].Message, "HAMMER ENABLE\nCLICK AGAIN TO CANCEL");
}

TEST_F(PropAims, AWatchedAdvertisementGivesAPropAndTurnsItsAimOn) {
  // The count must start at zero, or the press would turn the aim on without an advertisement.
  ASSERT_EQ(progress().PropAbsrobCount(), 0);
  EXPECT_TRUE(active(std::string(kHud) + "BtnAbsorb/ad"));
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnAbsorb"));
  EXPECT_EQ(ad.requests, std::vector<std::string>{"AD_PropAbsorb"});
  EXPECT_EQ(progress().PropAbsrobCount(), 1);
  EXPECT_TRUE(aims().PropTipIsShowingByType(EPropType::EBallAbsorb));
  ASSERT_FALSE(h.eventsOf<EventTipMessage>().empty());
  EXPECT_EQ(h.eventsOf<EventTipMessage>().back().Message, "ABSORB ENABLE\nCLICK AGAIN TO CANCEL");
  // One picture flies to the button; when it lands the badge shows the count.
  auto* anim = dynamic_cast<game::RewardAnimManager*>(&h.service<game::IRewardAnim>());
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->ActiveIconCount(), 1u);
  // The count is already 1, but the button keeps its advertisement mark until the picture lands:
  // the display lags the stored value on purpose of the flight.
  EXPECT_TRUE(active(std::string(kHud) + "BtnAbsorb/ad"));
  h.advance(1.5);
  EXPECT_FALSE(active(std::string(kHud) + "BtnAbsorb/ad"));
  EXPECT_EQ(h.labelText(std::string(kHud) + "BtnAbsorb/point"), "1");
  EXPECT_EQ(anim->ActiveIconCount(), 0u);
}

TEST_F(PropAims, SpendingTheLastPropTurnsItsAimOff) {
  progress().ChangePropHammerCount(1, false);
  h.advance(1.0);
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer"));
  ASSERT_TRUE(aims().PropTipIsShowingByType(EPropType::EHammer));
  h.clearEvents();
  // The prop is spent through the progress, not by hitting a ball, so the change of count alone
  // has to end the aim.
  progress().ChangePropHammerCount(-1, true);
  EXPECT_FALSE(aims().IsExistsPropIsReady());
  EXPECT_EQ(tipKinds(*this), std::vector<EventTipMessage::Staus>{EventTipMessage::Staus::EStop});
  // The button's mark is read a frame after the change, unlike the aim, which must be off at once.
  h.frame();
  EXPECT_TRUE(active(std::string(kHud) + "BtnHammer/ad"));
}

TEST_F(PropAims, AButtonThatFoundNoAdvertisementComesBackOnceOneIsReady) {
  ad.ready = false;
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer"));
  auto* image = object(std::string(kHud) + "BtnHammer")->getComponent<eng::ui::Graphic>();
  EXPECT_FALSE(image->raycastTarget()) << "greyed out while there is none";
  // A greyed button takes no raycast, so the press finds nothing to click and reports failure.
  EXPECT_FALSE(h.pressUI(std::string(kHud) + "BtnHammer"));
  h.advance(2.0);
  EXPECT_FALSE(image->raycastTarget());
  ad.ready = true;
  h.frames(2);
  EXPECT_TRUE(image->raycastTarget());
  // One request in all: neither the refused press, the wait nor the button's return added another.
  // The prop counted below therefore comes from the press that follows.
  EXPECT_EQ(ad.requests.size(), 1u);
  EXPECT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer"));
  EXPECT_EQ(progress().PropHammerCount(), 1);
}

// ------------------------------------------------------------------ the top layer

using TopLayer = ScreensTest;
constexpr const char* kLayer = "Layer10/UIHighLayer/";

// Every tip shows in one display: an ordinary tip in the top layer's toast, an aim tip in the game
// screen's aim frame; a stop tip shows nothing new (its default text would claim a missing
// advertisement).
TEST_F(TopLayer, EachTipShowsInOneDisplay) {
  struct Case {
    EventTipMessage::Staus kind;
    const char* text;
    const char* shownBy;  // null: nothing shows the text
  };
  const Case cases[] = {
      {EventTipMessage::Staus::EAutoKill, "level up", "Layer10/UIHighLayer/Toast/TxtTip"},
      {EventTipMessage::Staus::EStart, "aim", "Layer0/UIGame/CommonTip/FrameProp/TxtInfo"},
      {EventTipMessage::Staus::EStop, "stop", nullptr},
  };
  auto* root = h.engine().find("UIRoot");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Two seconds on top of the 0.6 already run outlast the previous case's toast, which the
    // assert then confirms.
    h.advance(2.0);
    ASSERT_FALSE(active(std::string(kLayer) + "Toast"));
    EventTipMessage tip(c.text);
    tip.TipStaus = c.kind;
    game::KorvexEx::Call(tip);
    h.advance(0.6);
    std::vector<std::string> showing;
    // All labels under the root are searched, not just the expected one, so a text shown in a
    // second place makes the list too long. Hidden labels may hold the text as well and do not
    // count.
    for (auto* label : root->getComponentsInChildren<eng::ui::Label>())
      if (label->text() == c.text && label->gameObject().activeInHierarchy()) {
        std::string path = label->gameObject().name();
        // Climbs to just below UIRoot, putting each parent's name in front: TxtTip, Toast/TxtTip,
        // UIHighLayer/Toast/TxtTip, then the full path with Layer10.
        for (auto* o = label->gameObject().parent(); o && o != root; o = o->parent()) path = o->name() + "/" + path;
        showing.push_back(path);
      }
    EXPECT_EQ(showing, c.shownBy ? std::vector<std::string>{c.shownBy} : std::vector<std::string>{});
  }
}

TEST_F(TopLayer, ASecondToastReplacesTheFirstFromItsBeginning) {
  game::KorvexEx::Call(EventTipMessage("first"));
  // A toast lasts about 1.45 s: 0.15 growing, 1 at full size, 0.3 shrinking. The second arrives at
  // 1 s, while the first still shows; at 2 s only a restarted toast can be up, and at 3 s that one
  // has ended too.
  h.advance(1.0);
  game::KorvexEx::Call(EventTipMessage("second"));
  h.advance(1.0);
  EXPECT_TRUE(active(std::string(kLayer) + "Toast")) << "the first would have ended by now";
  EXPECT_EQ(h.labelText(std::string(kLayer) + "Toast/TxtTip"), "second");
  h.advance(1.0);
  EXPECT_FALSE(active(std::string(kLayer) + "Toast"));
}

TEST_F(TopLayer, LoadingMaskPausesAndResumesTheBoardThroughThePauseSet) {
  game::EventToUIActiveLoading on;
  on.Active = true;
  game::KorvexEx::Call(on);
  h.frame();
  EXPECT_TRUE(active(std::string(kLayer) + "LoadingMask"));
  EXPECT_EQ(controller().Status(), EGameStatus::Pause);
  EXPECT_EQ(game::AppManager::Ins().PauseSet(), std::multiset<std::string>{"UIHighLayer"});
  // Sent as constructed, so the message's default must mean that loading is not active.
  game::EventToUIActiveLoading off;
  game::KorvexEx::Call(off);
  h.frame();
  EXPECT_FALSE(active(std::string(kLayer) + "LoadingMask"));
  EXPECT_EQ(controller().Status(), EGameStatus::Fighting);
  // Exactly one pause and one resume, in that order; a request repeated while the mask stays up
  // would fail here.
  EXPECT_EQ(requests(), (std::vector<EGameStatus>{EGameStatus::Pause, EGameStatus::ToResume}));
}

TEST_F(TopLayer, DollarBlastOnlyForAPositiveCashGain) {
  auto* blast = object(std::string(kLayer) + "DollarBlast")->getComponent<game::EffDollarFire>();
  ASSERT_NE(blast, nullptr);
  // Without child systems anyBurning would be false whatever happened, and the cases that expect
  // no blast would prove nothing.
  ASSERT_GT(blast->ChildCount(), 0);
  auto anyBurning = [&] {
    for (int i = 0; i < blast->ChildCount(); ++i)
      if (auto* ps = blast->ChildSystem(i); ps && ps->isAlive()) return true;
    return false;
  };
  struct Case {
    const char* currency;
    float money;
    bool blasts;
  };
  // Both conditions are covered: the amount must be above zero, and the currency must be PayPal or
  // Amazon, since five diamonds start nothing.
  const Case cases[] = {{"PayPal", 0, false}, {"PayPal", -3, false}, {"PayPal", 1.5f, true},
                        {"Amazon", 2, true},  {"Diamond", 5, false}};
  for (const auto& c : cases) {
    h.advance(4.0);  // the last blast has burnt out
    ASSERT_FALSE(anyBurning());
    game::KorvexEx::Call(game::FXMoney(c.currency, c.money));
    // No frame runs between the message and this check, so the handler itself has to start the
    // particles.
    EXPECT_EQ(anyBurning(), c.blasts) << c.currency << " " << c.money;
  }
}

TEST(AppManagerPauseSet, CountsNamesAndResumesOnlyWhenTheLastOneLeaves) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.clearEvents();
  // What one call must raise, given the names left in the set by the steps before it.
  struct Step {
    bool pause;
    const char* name;
    std::vector<game::EGameStatus> raised;
  };
  // Names are counted. After the three pauses the set holds UIRdmTasks twice and UIRdmDaily once;
  // the resumes take it to two, then one, then none, and only the one that empties it raises
  // ToResume. A pause raises its event even when the board is already paused.
  const Step steps[] = {
      {false, "Guide", {}},                        // never paused: nothing to resume
      {true, "UIRdmTasks", {EGameStatus::Pause}},
      {true, "UIRdmTasks", {EGameStatus::Pause}},  // a second screen of the class holds it too
      {true, "UIRdmDaily", {EGameStatus::Pause}},
      {false, "UIRdmTasks", {}},                   // one tasks screen and the daily screen still cover it
      {false, "Guide", {}},                        // not there: the board stays paused
      {false, "UIRdmDaily", {}},
      {false, "UIRdmTasks", {EGameStatus::ToResume}},
      {false, "UIRdmTasks", {}},                   // a second resume of a gone name does nothing
  };
  for (const auto& s : steps) {
    // Cleared before each call, so the list read below belongs to this step alone.
    h.clearEvents();
    if (s.pause)
      game::AppManager::Pause(s.name);
    else
      game::AppManager::Resume(s.name);
    std::vector<game::EGameStatus> got;
    for (auto& e : h.eventsOf<game::EventGameStausChange>()) got.push_back(e.GameStatus);
    EXPECT_EQ(got, s.raised) << (s.pause ? "Pause " : "Resume ") << s.name;
  }
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().empty());
  EXPECT_TRUE(game::AppManager::GameRunning());
  // By class: a panel's own name.
  game::AppManager::Pause<game::UIGame>();
  EXPECT_EQ(game::AppManager::Ins().PauseSet(), std::multiset<std::string>{"UIGame"});
  const std::string text = "UIRdmTasks";
  // Paused as a std::string and resumed as a C string: both forms must give the same name, or
  // UIRdmTasks would stay behind and hold the board.
  game::AppManager::Pause(text);
  game::AppManager::Resume(text.c_str());
  EXPECT_EQ(game::AppManager::Ins().PauseSet(), std::multiset<std::string>{"UIGame"}) << "a text is a name, not an object";
}

TEST_F(PropAims, AnAdvertisementClosedEarlyGivesNoPropButHandsTheButtonBack) {
  ad.grants = false;
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer"));
  auto* image = object(std::string(kHud) + "BtnHammer")->getComponent<eng::ui::Graphic>();
  EXPECT_TRUE(image->raycastTarget()) << "the closed advertisement ends the wait";
  EXPECT_EQ(progress().PropHammerCount(), 0);
  EXPECT_FALSE(aims().IsExistsPropIsReady());
  // Had the first press left the button waiting, this one would fail; the second entry in the
  // requests shows that it really asked again.
  ASSERT_TRUE(h.pressUI(std::string(kHud) + "BtnHammer")) << "the player may try again";
  EXPECT_EQ(ad.requests, (std::vector<std::string>{"AD_PropHammer", "AD_PropHammer"}));
}

TEST_F(TopLayer, TheToastShrinksLinearly) {
  game::KorvexEx::Call(EventTipMessage("hello"));
  eng::Transform& text = object(std::string(kLayer) + "Toast/TxtTip")->transform();
  std::vector<float> scale;
  for (int f = 1; f <= 90; ++f) {
    h.frame();
    // Index i holds frame i + 1, so the slice from 70 up to 85 covers frames 71 to 85, fifteen
    // values well inside the shrink of frames 70 to 87.
    scale.push_back(text.localScale().x);
  }
  // 0.15 s of growth and 1 s at full size end at frame 69; the shrink to half takes the next 18.
  screens_testing::expectEvenSteps(std::vector<float>(scale.begin() + 70, scale.begin() + 85), "toast shrink");
  // Frame 90 lies past the end of the shrink, so the text must have settled at half size.
  EXPECT_NEAR(scale.back(), 0.5f, 1e-4f);
}

TEST_F(TopLayer, TheAimFrameSlidesBackLinearlyWhenTheAimStops) {
  EventTipMessage start("aim");
  start.TipStaus = EventTipMessage::Staus::EStart;
  game::KorvexEx::Call(start);
  h.advance(1.0);
  eng::Transform& frame = object("Layer0/UIGame/CommonTip/FrameProp")->transform();
  // Read after a full second, once the frame has slid in, to compare with where it ends up.
  const float shown = frame.localPosition().y;
  EventTipMessage stop;
  stop.TipStaus = EventTipMessage::Staus::EStop;
  game::KorvexEx::Call(stop);
  std::vector<float> y;
  // Running 24 frames goes past the 18 of the slide, so the last value is the resting place. The
  // slice below takes indices 1 to 15, which are frames 2 to 16.
  for (int f = 1; f <= 24; ++f) {
    h.frame();
    y.push_back(frame.localPosition().y);
  }
  // 0.3 s: frames 1 to 18; the frames next to both ends are left out.
  screens_testing::expectEvenSteps(std::vector<float>(y.begin() + 1, y.begin() + 16), "aim frame return");
  EXPECT_NE(y.back(), shown);
}

}  // namespace
