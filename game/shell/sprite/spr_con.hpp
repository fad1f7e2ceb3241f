#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"

namespace game {

// The sprite service: ball faces and shop pictures by name from the atlases loaded at start-up.
class ISprCon {
 public:
  using ColorCallback = std::shared_ptr<std::function<void(eng::Color)>>;

  virtual ~ISprCon() = default;
  virtual const std::string& RegionName() const = 0;
  virtual eng::Task<void> PreLoad(std::string regionName) = 0;
  virtual eng::Color GetPositivesColor() const = 0;
  virtual eng::Color GetNegativesColor() const = 0;
  virtual void RegisterPositive(ColorCallback callback) = 0;
  virtual void RegisterNegative(ColorCallback callback) = 0;
  virtual void RemovePositive(const ColorCallback& callback) = 0;
  virtual void RemoveNegative(const ColorCallback& callback) = 0;
  virtual eng::SpritePtr GetSpriteByKey(const std::string& key) = 0;
  virtual eng::SpritePtr GetSpriteByKey(const std::string& key, const std::string& currentRegionName) = 0;
  // The region's font file; no region font exists in this game.
  virtual std::optional<std::string> GetFontByRegion(const std::string& currentRegionName) = 0;
  virtual eng::SpritePtr GetSprOfShop(const std::string& name) = 0;
  virtual eng::SpritePtr GetBallSprByName(const std::string& name) = 0;
  virtual eng::SpritePtr GetNumberSprByName(const std::string& name) = 0;
  virtual void Dispose() = 0;
};

}  // namespace game
