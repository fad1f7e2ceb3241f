#include "game/app/templates.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/shell/boot/boot.hpp"
#include "game/shell/boot/game_boot.hpp"
#include "game/shell/boot/ui_logo.hpp"

namespace game {

namespace {
// Sorting layers of the panels: the top layer draws above every screen.
constexpr int kHighLayer = 10;
}  // namespace

void registerTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIHighLayer.prefab", [](eng::Engine& e, eng::Transform* parent) {
    auto* page = e.createObject("UIHighLayer", parent);
    page->addComponent<fw::PanelSettings>(kHighLayer);
    return page;
  });
  loader.registerTemplate(GameBoot::kBackgroundTemplate, [](eng::Engine& e, eng::Transform* parent) {
    return e.createObject("BgCon", parent);
  });
  loader.registerTemplate(GameBoot::kRewardAnimTemplate, [](eng::Engine& e, eng::Transform* parent) {
    return e.createObject("RewardAnim", parent);
  });
}

void registerScenes(eng::Engine& engine, const BootOptions& options) {
  engine.registerScene(0, "Boot", [options](eng::Engine& e) {
    auto* boot = e.createObject("Boot");
    boot->addComponent<Boot>(options);
  });
  engine.registerScene(1, "Game", [](eng::Engine& e) {
    auto* camera = e.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->transform().setLocalPosition({0, 0, -10});
    camera->addComponent<eng::Camera>();
    auto* logo = e.createObject("UILogo");
    logo->addComponent<UILogo>();
    auto* boot = e.createObject("GameBoot");
    boot->addComponent<GameBoot>(camera);
  });
}

}  // namespace game
