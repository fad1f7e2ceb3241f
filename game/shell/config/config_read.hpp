#pragma once
#include "game/shell/config/manger.hpp"

namespace game {

// The configuration service: task rows, the prize table and data assets by type.
class IConfigRead : public IManger {};

class ConfigRead final : public IConfigRead {
 public:
  eng::Task<void> Preload(std::any) override { co_return; }
};

}  // namespace game
