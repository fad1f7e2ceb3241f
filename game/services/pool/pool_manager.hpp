/*
 * Declares the pool service that stores its pools in a map by type, and the provider that ties it
 * to its interfaces and service name.
 */
#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "game/services/pool/pool.hpp"

namespace game {

class PoolManager final : public IPool, public IPoolInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  fw::AssetLoader& Loader() override;
  void SetPool(std::type_index type, std::shared_ptr<IBasePool> pool) override;
  std::shared_ptr<IBasePool> FindPool(std::type_index type) const override;
  void DisposePool(std::type_index type) override;

  std::size_t PoolCount() const { return pools_ ? pools_->size() : 0; }

 private:
  fw::AssetLoader* assets_ = nullptr;
  // Null until Start makes it, which is how the methods tell whether the service has started.
  // Ownership is shared, so a preload under way can outlive its pool's entry here.
  std::unique_ptr<std::map<std::type_index, std::shared_ptr<IBasePool>>> pools_;
};

class PoolProvider final : public ServiceProvider<IPool, IPoolInternal, PoolManager> {
 public:
  std::string serviceName() const override { return "Korvex.PoolManager"; }
};

}  // namespace game
