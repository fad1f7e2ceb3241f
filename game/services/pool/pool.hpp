#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/services/core/service.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

class IPool {
 public:
  virtual ~IPool() = default;
  virtual std::size_t PoolCount() const = 0;
};

class IPoolInternal : public IServiceInternal {};

class PoolManager final : public IPool, public IPoolInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;
  std::size_t PoolCount() const override { return pools_ ? pools_->size() : 0; }

 private:
  struct PoolBase {
    virtual ~PoolBase() = default;
  };
  fw::AssetLoader* assets_ = nullptr;
  std::unique_ptr<std::map<std::string, std::unique_ptr<PoolBase>>> pools_;
};

class PoolProvider final : public ServiceProvider<IPool, IPoolInternal, PoolManager> {
 public:
  std::string serviceName() const override { return "Korvex.PoolManager"; }
};

}  // namespace game
