/*
 * Hands out sprites by name from a block atlas and a shop atlas, each behind an AtlasHolder that
 * loads it on first use. Spin, localized and named-flag lookups return null here, so callers must
 * accept a null sprite.
 */
#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.hpp"
#include "framework/core/container.hpp"
#include "game/shell/sprite/i_atlas.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

class AtlasHolder;

class AtlasController final : public IAtlas {
 public:
  using Inject = fw::Inject<fw::AssetLoader>;
  explicit AtlasController(fw::AssetLoader& loader);
  // Must be defined where AtlasHolder is complete, since unique_ptr cannot delete a type that is
  // only forward-declared.
  ~AtlasController() override;

  eng::Task<void> Preload(std::any arg) override;
  void Dispose() override;
  eng::SpritePtr GetSprOfNode(const std::string& name) override;
  eng::SpritePtr GetSprOfSpin(const std::string&) override { return nullptr; }
  eng::SpritePtr GetSprOfLocalized(const std::string&) override { return nullptr; }
  eng::SpritePtr GetSprOfShop(const std::string& name) override;
  eng::SpritePtr GetFlagSpr(const std::string&) override { return nullptr; }
  eng::SpritePtr RanFlagSpr() override;

 private:
  fw::AssetLoader& loader_;
  std::unique_ptr<AtlasHolder> block_;
  std::unique_ptr<AtlasHolder> shop_;
  std::vector<eng::SpritePtr> flags_;  // nothing fills it
};

}  // namespace game
