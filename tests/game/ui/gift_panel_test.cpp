/*
 * Opens the gift panel twice, once for each of its buttons, and checks that the board pauses under
 * it, the picked prop grows by the right amount and closing resumes play. The prop is the panel's
 * own choice, so the test asks which one it is and compares counts before and after.
 */
#include <gtest/gtest.h>

#include "game/board/screens/ui_gift_ball_panel.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EGameStatus;
using game::EPropType;
using screens_testing::ScreensTest;

using GiftPanel = ScreensTest;

// Any type other than EBallAbsorb is read as the hammer count.
int propsOf(game::GameEntityExcute& g, EPropType p) {
  return p == EPropType::EBallAbsorb ? g.PropAbsrobCount() : g.PropHammerCount();
}

TEST_F(GiftPanel, GetGivesOnePropAfterItFadesInAndDoubleGivesThreeForAnAdvertisement) {
  struct Case {
    const char* button;
    double wait;
    int gained;
  };
  // 2.5 s gets past the get button's 2 s wait; the double button must already work after 0.2 s.
  for (auto c : {Case{"BtnGet", 2.5, 1}, Case{"BtnDouble", 0.2, 3}}) {
    h.clearEvents();
    ui().OpenUI<game::UIGiftBallPanel>();
    h.frames(2);
    EXPECT_EQ(requests().front(), EGameStatus::Pause) << c.button;
    EXPECT_EQ(controller().Status(), EGameStatus::Pause) << c.button;
    auto* panel = ui().GetUI("UIGiftBallPanel")->host->behaviourAs<game::UIGiftBallPanel>();
    const EPropType prop = panel->PickedProp();
    const int before = propsOf(progress(), prop);
    if (c.gained == 1) {
      h.pressUI("Layer1/UIGiftBallPanel/Panel/BtnGet");
      EXPECT_EQ(propsOf(progress(), prop), before) << "the get button shows after 2 s";
    }
    h.advance(c.wait);
    ASSERT_TRUE(h.pressUI(std::string("Layer1/UIGiftBallPanel/Panel/") + c.button)) << c.button;
    h.frames(2);
    EXPECT_EQ(propsOf(progress(), prop), before + c.gained) << c.button;
    EXPECT_FALSE(open("UIGiftBallPanel")) << c.button;
    EXPECT_EQ(requests().back(), EGameStatus::ToResume) << c.button;
    EXPECT_FALSE(aims().IsExistsPropIsReady()) << "gift props turn every aim off";
  }
  // Never cleared between the rounds, so a single entry shows that the get button asked for no
  // advertisement.
  EXPECT_EQ(ad.requests, std::vector<std::string>{"AD_GiftBall"});
}

}  // namespace
