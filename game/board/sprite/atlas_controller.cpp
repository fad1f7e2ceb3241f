/*
 * Looks up sprites by name in the block and shop atlases, each kept by its own AtlasHolder.
 * Preload creates and fills the holders one after the other; until then the lookups return null.
 */
#include "game/board/sprite/atlas_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "game/board/sprite/atlas_asset.hpp"
#include "game/board/sprite/atlas_holder.hpp"

namespace game {

AtlasController::AtlasController(fw::AssetLoader& loader) : loader_(loader) {}
// Defined here because deleting the holders needs the full AtlasHolder type, which the header only
// declares.
AtlasController::~AtlasController() = default;

eng::Task<void> AtlasController::Preload(std::any) {
  // The holder is stored before the wait, so a lookup made meanwhile can load the atlas
  // synchronously.
  block_ = std::make_unique<AtlasHolder>(loader_, AtlasPaths::Of("AtlasBlock"));
  co_await block_->GetAssetAsyn();
  shop_ = std::make_unique<AtlasHolder>(loader_, AtlasPaths::Of("AtlasShop"));
  co_await shop_->GetAssetAsyn();
}

// Empties the holders but keeps them, so a later lookup loads again.
void AtlasController::Dispose() {
  if (block_) block_->Dispose();
  if (shop_) shop_->Dispose();
}

eng::SpritePtr AtlasController::GetSprOfNode(const std::string& name) {
  auto atlas = block_ ? block_->GetAsset() : nullptr;
  return atlas ? atlas->getSprite(name) : nullptr;
}

eng::SpritePtr AtlasController::GetSprOfShop(const std::string& name) {
  auto atlas = shop_ ? shop_->GetAsset() : nullptr;
  return atlas ? atlas->getSprite(name) : nullptr;
}

eng::SpritePtr AtlasController::RanFlagSpr() {
  if (flags_.empty()) return nullptr;
  // The upper bound is excluded: three flags give index 0, 1 or 2.
  return flags_[static_cast<std::size_t>(eng::Engine::get().random().range(0, static_cast<int>(flags_.size())))];
}

}  // namespace game
