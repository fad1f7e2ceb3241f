/*
 * Keeps one atlas asset loaded and gives out its sprites' atlas, loading on first use either at
 * once or in a coroutine. Both ways end in keep, which stores the handle, the object and the atlas
 * together; a null atlas_ means not loaded.
 */
#include "game/board/sprite/atlas_holder.hpp"

#include "engine/core/engine.hpp"
#include "game/board/sprite/atlas_asset.hpp"

namespace game {

AtlasHolder::~AtlasHolder() {
  *alive_ = false;
  handle_.release();
}

void AtlasHolder::keep(fw::AssetHandle handle) {
  eng::GameObject* obj = loader_->instantiate(handle);
  auto* asset = obj ? obj->getComponent<AtlasAsset>() : nullptr;
  // An asset without AtlasAsset is undone before the throw: the object is destroyed, the handle
  // released and the members left untouched.
  if (!asset) {
    if (obj) obj->engine().destroy(obj);
    handle.release();
    throw fw::AssetError("not a sprite atlas: " + path_);
  }
  // The asset object only carries the atlas; it is never drawn.
  obj->setActive(false);
  handle_ = std::move(handle);
  object_ = obj;
  atlas_ = asset->atlas;
}

eng::SpriteAtlasPtr AtlasHolder::GetAsset() {
  if (!atlas_) keep(loader_->load(path_));
  return atlas_;
}

eng::Task<eng::SpriteAtlasPtr> AtlasHolder::GetAssetAsyn() {
  if (atlas_) co_return atlas_;
  auto alive = alive_;
  fw::AssetHandle h = co_await loader_->loadAsync(path_);
  if (!*alive) {
    h.release();
    throw fw::AssetError("atlas holder gone while loading " + path_);
  }
  // A synchronous lookup may have loaded it meanwhile: keep that one.
  if (atlas_) {
    // This load's own handle is given back, since the stored one already holds the asset.
    h.release();
    co_return atlas_;
  }
  keep(std::move(h));
  co_return atlas_;
}

// Clearing atlas_ lets the next GetAsset load afresh; a second Dispose finds no object to destroy.
void AtlasHolder::Dispose() {
  if (auto* obj = object_.get()) obj->engine().destroy(obj);
  object_ = nullptr;
  handle_.release();
  atlas_ = nullptr;
}

}  // namespace game
