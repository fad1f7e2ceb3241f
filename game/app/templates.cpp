/*
 * Fills the asset loader with the game's templates and gives the engine a builder for each of its
 * two scenes. Scene 0 gets a single object that carries the boot options; scene 1 is put together
 * in code, from the camera to the game bootstrap.
 */
#include "game/app/templates.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/app/ad_overlay.hpp"
#include "game/app/boot.hpp"
#include "game/app/game_boot.hpp"
#include "game/board/bg/bg_template.hpp"
#include "game/board/board_templates.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/economy/rate/rate_controller.hpp"
#include "game/lottery/screens/lottery_templates.hpp"
#include "game/shell/boot/ui_logo.hpp"

namespace game {

void registerTemplates(fw::AssetLoader& loader) {
  registerAdOverlayTemplate(loader);
  registerBackgroundTemplate(loader, GameBoot::kBackgroundTemplate);
  registerBoardTemplates(loader);
  registerScreenTemplates(loader);
  registerLotteryTemplates(loader);
}

void registerScenes(eng::Engine& engine, const BootOptions& options) {
  // The options are captured by value, so the builder does not depend on the caller's reference
  // staying alive.
  engine.registerScene(0, "Boot", [options](eng::Engine& e) {
    auto* boot = e.createObject("Boot");
    boot->addComponent<Boot>(options);
  });
  engine.registerScene(1, "Game", [](eng::Engine& e) {
    auto* camera = e.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 0, -10});
    // The orthographic size is half the view's height: 9.6 gives 19.2 units of height, and 19.2 *
    // 9 / 16 = 10.8 of width.
    auto* cam = camera->addComponent<eng::Camera>();
    // 9.6 shows the board's 10.8 units of width on a 9:16 screen; narrower screens are widened
    // by the camera fit at start-up.
    cam->setOrthographicSize(9.6f);
    setupBoardLayers(e);
    auto* logo = e.createObject("UILogo");
    logo->addComponent<UILogo>();
    e.createObject("RateController")->addComponent<RateController>();
    // GameBoot is handed the camera object, so the camera has to be created before it.
    auto* boot = e.createObject("GameBoot");
    boot->addComponent<GameBoot>(camera);
  });
}

}  // namespace game
