#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/pool/pool.hpp"

namespace game {

eng::Task<fw::MaybeError> PoolManager::Start() {
  try {
    assets_ = &fw::Core::main()->container().resolve<fw::AssetLoader>();
    pools_ = std::make_unique<std::map<std::string, std::unique_ptr<PoolBase>>>();
  } catch (const std::exception& e) {
    eng::Log::error("PoolManager start: {}", e.what());
    throw ServiceStartError(startError("PoolManager"));
  }
  return startedOk();
}

void PoolManager::Quit() {
  // Nothing to dispose when the start never made the map.
  if (pools_) pools_->clear();
}

}  // namespace game
