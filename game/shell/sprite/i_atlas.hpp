#pragma once
#include <string>

#include "engine/render/sprite.hpp"
#include "game/shell/config/manger.hpp"

namespace game {

// The block and shop atlases, for the screens above the board that show their pictures.
class IAtlas : public IManger {
 public:
  virtual eng::SpritePtr GetSprOfNode(const std::string& name) = 0;
  virtual eng::SpritePtr GetSprOfSpin(const std::string& name) = 0;
  virtual eng::SpritePtr GetSprOfLocalized(const std::string& region) = 0;
  virtual eng::SpritePtr GetSprOfShop(const std::string& name) = 0;
  virtual eng::SpritePtr GetFlagSpr(const std::string& name) = 0;
  virtual eng::SpritePtr RanFlagSpr() = 0;
};

}  // namespace game
