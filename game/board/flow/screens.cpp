#include "game/board/flow/screens.hpp"

#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/ui/ui.hpp"

namespace game {

eng::Task<void> OpenScreenIfPresent(IUI& ui, fw::AssetLoader& assets, std::string name, ScreenFactory make) {
  if (!assets.findTemplateByName(name + fw::AssetLoader::kTemplateSuffix)) {
    eng::Log::info("[Board] the screen {} is not part of this build; play goes on without it", name);
    co_return;
  }
  // Named, not a conditional inside the co_await: g++ 12 destroys such a temporary twice.
  std::unique_ptr<fw::Behaviour> behaviour;
  if (make) behaviour = make();
  co_await ui.OpenUIAsync(name, std::move(behaviour), {});
}

}  // namespace game
