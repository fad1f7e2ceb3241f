#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

// One sprite atlas loaded through the asset loader on first use, synchronously or not, and kept.
class AtlasHolder {
 public:
  AtlasHolder(fw::AssetLoader& loader, std::string path) : loader_(&loader), path_(std::move(path)) {}
  ~AtlasHolder();
  AtlasHolder(const AtlasHolder&) = delete;
  AtlasHolder& operator=(const AtlasHolder&) = delete;

  const std::string& path() const { return path_; }
  // Loads at once on the first call.
  eng::SpriteAtlasPtr GetAsset();
  eng::Task<eng::SpriteAtlasPtr> GetAssetAsyn();
  // Destroys the loaded asset object, when there is one.
  void Dispose();
  bool loaded() const { return atlas_ != nullptr; }

 private:
  void keep(fw::AssetHandle handle);

  fw::AssetLoader* loader_;
  std::string path_;
  fw::AssetHandle handle_;
  eng::Handle<eng::GameObject> object_;
  eng::SpriteAtlasPtr atlas_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
