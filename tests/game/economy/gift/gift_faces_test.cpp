// The gift screens show each currency as the board draws its ball: their coins come from the
// board's own atlas through the sprite service.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/economy/gift/ui_rdm_fly_gift.hpp"
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"
#include "game/services/ui/ui.hpp"
#include "tests/game/board/rdm/rdm_rig.hpp"

namespace {

using GiftFaces = rdm_test::RdmRig;

// Each row of the table opens one screen by its class name, finds an image by its path under that
// screen's panel and compares its sprite with the one the board's atlas returns for the face. The
// screen is closed again before the next row, since several rows in succession use the same one.
TEST_F(GiftFaces, EveryCoinIsTheBoardsBallFace) {
  struct Case {
    const char* screen;
    const char* image;
    const char* face;
  };
  const Case cases[] = {
      {game::UIRdmFlyGift::kClassName, "Panel/go_BtnPP/icon", "pp"},
      {game::UIRdmFlyGift::kClassName, "Panel/go_BtnAM/icon", "am"},
      {game::UIRdmFlyGift::kClassName, "Panel/go_Items/Box0/Sel/ImgIcon", "pp"},
      {game::UIRdmFlyGift::kClassName, "Panel/go_Items/Box1/Sel/ImgIcon", "am"},
      {game::UIRdmTrophyPP::kClassName, "Panel/go_BtnPP/icon", "pp"},
      {game::UIRdmTrophyPP::kClassName, "Panel/go_BtnDa/icon", "am"},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.image);
    h().service<game::IUI>().OpenUI(c.screen, nullptr, {});
    frames(2);
    ASSERT_TRUE(h().isOpen(c.screen));
    // A wrong path gives a null object and so a null image, which fails the assertion below with
    // the screen and path in the trace instead of being dereferenced.
    auto* o = h().engine().find("UIRoot/" + h().panelPath(c.screen) + "/" + c.image);
    auto* img = o ? o->getComponent<eng::ui::Image>() : nullptr;
    ASSERT_NE(img, nullptr);
    // Two null sprites would compare equal, so the image must have one first.
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite(), game::BallFaces::Atlas()->getSprite(c.face));
    h().service<game::IUI>().CloseUI(c.screen, {});
    frames(2);
  }
}

}  // namespace
