#pragma once
#include "game/shell/config/manger.hpp"

namespace game {

class ITaskM : public IManger {};

class TaskManager final : public ITaskM {
 public:
  eng::Task<void> Preload(std::any) override { co_return; }
};

}  // namespace game
