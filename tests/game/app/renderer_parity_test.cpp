// The game's screens as SDL's OpenGL renderer draws them (Mesa, on the test script's Xvfb) and as
// the engine's software canvas does, from the very same frames: the dimmed backdrops, the guide's
// mask and the screens above them must look alike on both. A scene that differs saves its worst
// region (OpenGL | software | pixels over the threshold) beside the test's temporary files;
// $TAPMERGE_PARITY_DIR, when set, also gets both whole pictures of every scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/render_system.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/lottery/screens/ui_rdm_lotto.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/economy/loopback_redeem.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/parity_device.hpp"
#include "tests/support/pixel_parity.hpp"
#include "tools/redeem_server/redeem_server.hpp"

namespace {

using testing_support::GameHarness;
using testing_support::ParityDevice;

constexpr const char* kBar = "Layer0/UIGame/RdmBtns/";

// A pixel differs when a channel is more than this apart. Both round the same sums to bytes, so
// most pixels agree exactly; the rims of shapes that are not upright rectangles (rotated icons,
// lines, particles) are where the two rasterisers part, by whole pixels.
constexpr int kThreshold = 8;

// The share of a scene's pixels allowed over the threshold, a few times what each differs by with
// the blends right (0.003-0.15%: the edges above; the guide's board has the most turned balls). A
// backdrop or mask drawn black moves a tenth of the screen or more, pictures blended straight or
// placed off whole pixels about one percent.
struct Scene {
  const char* name;
  double allowedShare;
};

class RendererParity : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X server to open an OpenGL window on";
    server_ = std::make_unique<redeem::RedeemServer>(economy_test::loopbackServerDefinition());
    server_->start();
    GameHarness::Options o;
    o.settings = economy_test::loopbackSettings(server_->baseUrl());
    o.configure = [this](game::ProgramOptions& po) {
      po.headless = false;
      po.paced = false;
      po.device = [this]() -> std::unique_ptr<eng::RenderDevice> {
        auto device = ParityDevice::open();
        device_ = device.get();
        return device;
      };
    };
    h_ = std::make_unique<GameHarness>(o);
    ASSERT_NE(device_, nullptr) << "SDL's OpenGL renderer did not come up on the X server";
  }
  void TearDown() override {
    h_.reset();
    if (server_) server_->stop();
  }

  // The frame drawn now, compared.
  void compare(const Scene& scene) {
    h_->frame();
    const eng::Image gl = device_->readPixels();
    const eng::Image soft = device_->softPixels();
    const auto d = testing_support::comparePixels(gl, soft, kThreshold);
    if (const char* dir = std::getenv("TAPMERGE_PARITY_DIR")) {
      std::filesystem::create_directories(dir);
      eng::savePng(gl, std::string(dir) + "/" + scene.name + "-opengl.png");
      eng::savePng(soft, std::string(dir) + "/" + scene.name + "-software.png");
    }
    std::printf("[ parity   ] %s: %lld of %lld pixels over %d (%.3f%%, allowed %.2f%%), the largest difference %d\n",
                scene.name, static_cast<long long>(d.differing), static_cast<long long>(d.pixels), kThreshold,
                100 * d.share(), 100 * scene.allowedShare, d.largest);
    EXPECT_LE(d.share(), scene.allowedShare) << scene.name << ": " << d.differing << " pixels differ by more than "
                                             << kThreshold << ", the largest by " << d.largest;
    if (d.share() > scene.allowedShare) {
      const auto path = std::filesystem::path(::testing::TempDir()) / (std::string("tapmerge-parity-") + scene.name + ".png");
      if (testing_support::saveWorstRegion(gl, soft, d, path.string()))
        ADD_FAILURE() << scene.name << ": its worst region (" << d.tileDiffering << " pixels of " << d.tile << "x" << d.tile
                      << " at " << d.tileX << "," << d.tileY << "; OpenGL | software | over the threshold) is in " << path;
    }
  }

  GameHarness& h() { return *h_; }

  std::unique_ptr<redeem::RedeemServer> server_;
  std::unique_ptr<GameHarness> h_;
  ParityDevice* device_ = nullptr;
};

TEST_F(RendererParity, PopupGuidePauseLotteryAndShopLookAlikeOnBothRenderers) {
  ASSERT_TRUE(h().bootToFirstGame());
  auto& fx = h().service<game::IFX>();
  ASSERT_TRUE(h().runUntil([&] { return fx.FxReady(); }, 60 * 10)) << "the simulated SDK attributes, the client opens";
  ASSERT_TRUE(h().runUntil([&] { return game::TimeUtil::ServerTimeData()->succeeded(); }, 60 * 10));
  auto& ui = h().service<game::IUI>();
  h().advance(2.0);

  // A free PayPal offer: its popup over the dimmed board.
  fx.SendEvent("PayPal", "LevelPP");
  ASSERT_TRUE(h().runUntil([&] { return h().isOpen("UIRdmCollectPP"); }, 120));
  h().frames(30);
  compare({"collect-popup", 0.002});

  // The first-time PayPal guide: the bar's mask with its hole over the PayPal button.
  ASSERT_TRUE(h().pressInPanel("UIRdmCollectPP", "Panel/StateFree/BtnClaim"));
  ASSERT_TRUE(h().runUntil([&] { return !h().isOpen("UIRdmCollectPP"); }, 120));
  h().advance(3.0);  // the top layer's dollar blast has died away
  game::KorvexEx::CallEmpty<game::EventToUIPPGuide>();
  h().frames(30);
  ASSERT_TRUE(h().panelActive("UIGame", "RdmBtns/GuideMask")) << "the guide shows";
  compare({"guide-mask", 0.005});

  // Its button goes through the hole to the PayPal shop, which a balance past the first gift card
  // opens.
  game::RdmNS::RdmApi::AddCashWithType(game::RdmNS::CoinRuleType::Fixed, "PayPal", 5.5f);
  ASSERT_TRUE(h().pressUI(std::string(kBar) + "GuideButton"));
  ASSERT_TRUE(h().runUntil([&] { return h().isOpen("UIRdmShopPP"); }, 120));
  h().frames(30);
  compare({"shop", 0.002});
  ui.CloseUI("UIRdmShopPP", {});
  ASSERT_TRUE(h().runUntil([&] { return !h().isOpen("UIRdmShopPP"); }, 120));
  h().advance(1.0);

  ASSERT_TRUE(h().pressUI("Layer0/UIGame/Top/BtnPause"));
  h().advance(0.5);
  ASSERT_TRUE(h().isOpen("UIPause"));
  compare({"pause", 0.002});
  ASSERT_TRUE(h().pressUI("Layer1/UIPause/Panel/BtnContinue"));
  h().advance(0.5);

  h().service<game::IEntityManager>().Get<game::LottoEntityExecute>().SaveTutorialID(2);
  ASSERT_TRUE(game::UIRdmLotto::Open(ui));
  h().advance(1.0);
  compare({"lottery", 0.001});
}

}  // namespace
