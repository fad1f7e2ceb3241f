/*
 * Keeps one pool for each pool type and lends the asset loader to the templates of IPool. Start
 * resolves the loader and then makes the map. Before that, Loader and SetPool throw, FindPool
 * gives null, and DisposePool and Quit do nothing. Quit leaves an empty map behind, not a null
 * one.
 */
#include "game/services/pool/pool_manager.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

std::string poolTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc, so it is freed here once copied; free accepts
  // the null of a failed call.
  std::free(demangled);
  // Template arguments go first because they may hold "::" themselves: "game::A<ns::B>" becomes
  // "game::A", then "A". The other order would leave "B>".
  if (auto angle = name.find('<'); angle != std::string::npos) name.resize(angle);
  if (auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

eng::Task<fw::MaybeError> PoolManager::Start() {
  try {
    auto* core = fw::Core::main();
    if (!core) throw std::runtime_error("no core");
    assets_ = &core->container().resolve<fw::AssetLoader>();
    pools_ = std::make_unique<std::map<std::type_index, std::shared_ptr<IBasePool>>>();
  } catch (const std::exception& e) {
    eng::Log::error("PoolManager start: {}", e.what());
    return eng::Task<fw::MaybeError>::fromException(std::make_exception_ptr(ServiceStartError(startError("PoolManager"))));
  }
  return startedOk();
}

void PoolManager::Quit() {
  // Nothing to dispose when the start never made the map.
  if (!pools_) return;
  for (auto& [type, pool] : *pools_) pool->Dispose();
  pools_->clear();
}

fw::AssetLoader& PoolManager::Loader() {
  if (!assets_) throw std::logic_error("the pool service has not started");
  return *assets_;
}

void PoolManager::SetPool(std::type_index type, std::shared_ptr<IBasePool> pool) {
  if (!pools_) throw std::logic_error("the pool service has not started");
  (*pools_)[type] = std::move(pool);
}

std::shared_ptr<IBasePool> PoolManager::FindPool(std::type_index type) const {
  if (!pools_) return nullptr;
  auto it = pools_->find(type);
  return it == pools_->end() ? nullptr : it->second;
}

void PoolManager::DisposePool(std::type_index type) {
  if (!pools_) return;
  auto it = pools_->find(type);
  if (it == pools_->end()) return;
  // This reference keeps the pool alive after the erase, and erasing first means FindPool no
  // longer returns it while it is being disposed.
  auto pool = it->second;
  pools_->erase(it);
  pool->Dispose();
}

}  // namespace game
