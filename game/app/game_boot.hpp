#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

// The game scene's bootstrap: binds the game services, creates the saved records, preloads,
// opens the top layer, builds the background and sends the first status request.
class GameBoot final : public eng::Component {
 public:
  static constexpr const char* kBackgroundTemplate = "Assets/Asset/Prefabs/Game/BgCon.prefab";

  explicit GameBoot(eng::GameObject* mainCamera) : mainCamera(mainCamera) {}

  void InitInstancs();
  eng::Task<void> PreLoad();
  eng::Task<eng::GameObject*> LoadBg();

  eng::Handle<eng::GameObject> mainCamera;
  eng::Handle<eng::GameObject> BackGround;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focus) override;

 private:
  eng::Task<void> run();
  fw::AssetHandle backgroundHandle_;
};

}  // namespace game
