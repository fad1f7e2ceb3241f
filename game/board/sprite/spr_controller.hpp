#pragma once
#include <string>

#include "engine/async/task.hpp"

namespace game {

class ISprCon {
 public:
  virtual ~ISprCon() = default;
  virtual eng::Task<void> PreLoad(std::string region) = 0;
};

class SprController final : public ISprCon {
 public:
  eng::Task<void> PreLoad(std::string) override { co_return; }
};

}  // namespace game
