/*
 * Declares the board's implementation of ISprCon, which owns its atlas holders and borrows the
 * asset loader. A caller awaits PreLoad first and then asks for sprites by name; the ball and
 * number getters read the same atlas. The colour callbacks are kept in two independent lists, with
 * removal by equality.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "framework/core/container.hpp"
#include "game/shell/sprite/spr_con.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

// A forward declaration is enough for the unique_ptr members, as long as the constructor and
// destructor are defined where the type is complete.
class AtlasHolder;

class SprController final : public ISprCon {
 public:
  using Inject = fw::Inject<fw::AssetLoader>;
  // With "AtlasBall" for {0} this gives Assets/Asset/Textures/Atlas/AtlasBall.spriteatlas.
  static constexpr const char* kAtlasPathPattern = "Assets/Asset/Textures/Atlas/{0}.spriteatlas";
  static constexpr const char* kMaterialPathPattern = "Assets/Asset/Materias/{0}{1}.mat";

  explicit SprController(fw::AssetLoader& loader);
  ~SprController() override;

  const std::string& RegionName() const override { return RegionName_; }
  eng::Task<void> PreLoad(std::string regionName) override;
  eng::Color GetPositivesColor() const override;
  eng::Color GetNegativesColor() const override;
  void RegisterPositive(ColorCallback callback) override;
  void RegisterNegative(ColorCallback callback) override;
  void RemovePositive(const ColorCallback& callback) override;
  void RemoveNegative(const ColorCallback& callback) override;
  // Passes an empty region name on to the overload below, which doesn't read it.
  eng::SpritePtr GetSpriteByKey(const std::string& key) override { return GetSpriteByKey(key, {}); }
  eng::SpritePtr GetSpriteByKey(const std::string& key, const std::string& currentRegionName) override;
  // Without a value for any region, so callers need a font of their own.
  std::optional<std::string> GetFontByRegion(const std::string&) override { return std::nullopt; }
  eng::SpritePtr GetSprOfShop(const std::string& name) override;
  eng::SpritePtr GetBallSprByName(const std::string& name) override;
  // Numbers are faces in the ball atlas, for instance "2048".
  eng::SpritePtr GetNumberSprByName(const std::string& name) override { return GetBallSprByName(name); }
  void Dispose() override;

  // Counts a callback once for each time it was registered.
  std::size_t PositiveCount() const { return positives_.size(); }
  std::size_t NegativeCount() const { return negatives_.size(); }

 private:
  static eng::SpritePtr lookup(AtlasHolder* holder, const std::string& name);

  // Held by reference, so the loader must outlive the controller.
  fw::AssetLoader& loader_;
  std::string RegionName_;
  std::unique_ptr<AtlasHolder> shop_;
  std::unique_ptr<AtlasHolder> ball_;
  // Never created in this game: no region atlas or region font is shipped.
  std::unique_ptr<AtlasHolder> region_;
  std::vector<ColorCallback> positives_;
  std::vector<ColorCallback> negatives_;
};

}  // namespace game
