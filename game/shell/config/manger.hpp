#pragma once
#include <any>

#include "engine/async/task.hpp"

namespace game {

// A disposable service with an awaitable preload.
class IManger {
 public:
  virtual ~IManger() = default;
  virtual eng::Task<void> Preload(std::any arg) = 0;
  virtual void Dispose() {}
};

}  // namespace game
