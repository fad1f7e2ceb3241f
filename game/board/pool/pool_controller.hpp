#pragma once
#include "engine/async/task.hpp"

namespace game {

class IPoolController {
 public:
  virtual ~IPoolController() = default;
  virtual eng::Task<void> PreLoad() = 0;
};

class PoolController final : public IPoolController {
 public:
  eng::Task<void> PreLoad() override { co_return; }
};

}  // namespace game
