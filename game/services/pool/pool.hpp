#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/async/scheduler.hpp"
#include "engine/async/subscription.hpp"
#include "game/services/core/service.hpp"
#include "game/services/pool/base_pool.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

// Pools of scene objects by pool type: T is a BasePool of some component type, made without
// arguments. Every operation but PreLoad and TryGetPool needs a pool of T to exist (a missing one
// is the caller's error: std::logic_error).
class IPool {
 public:
  virtual ~IPool() = default;

  // Makes a new pool of T in place of any earlier one and preloads it.
  template <class T>
  eng::Task<void> PreLoad(std::string templatePath, int preloadCount, int threshold) {
    auto pool = std::make_shared<T>();
    SetPool(typeid(T), pool);
    return preloadHolding(pool, Loader(), std::move(templatePath), preloadCount, threshold);
  }
  template <class T>
  auto* Rent() {
    return poolOf<T>().Rent();
  }
  template <class T, class C>
  void Return(C* instance) {
    poolOf<T>().Return(instance);
  }
  template <class T>
  void Shrink(float ratio, int minSize, bool callOnBeforeRent = false) {
    poolOf<T>().Shrink(ratio, minSize, callOnBeforeRent);
  }
  // Shrinks the pool of T every `intervalSeconds` of real time until the subscription ends.
  template <class T>
  [[nodiscard]] eng::Subscription StartShrinkTimer(double intervalSeconds, float ratio, int minSize,
                                                   bool callOnBeforeRent = false) {
    poolOf<T>();
    std::weak_ptr<IBasePool> weak = FindPool(typeid(T));
    return eng::interval(intervalSeconds, eng::TimeBase::Real, [weak, ratio, minSize, callOnBeforeRent] {
      if (auto pool = weak.lock()) pool->Shrink(ratio, minSize, callOnBeforeRent);
    });
  }
  template <class T>
  void Clear(bool callOnBeforeRent = false) {
    poolOf<T>().Clear(callOnBeforeRent);
  }
  // The pool of T, or null.
  template <class T>
  T* TryGetPool() {
    return static_cast<T*>(FindPool(typeid(T)).get());
  }
  template <class T>
  void Dispose() {
    poolOf<T>();
    DisposePool(typeid(T));
  }

  // The untyped core.
  virtual fw::AssetLoader& Loader() = 0;
  virtual void SetPool(std::type_index type, std::shared_ptr<IBasePool> pool) = 0;
  virtual std::shared_ptr<IBasePool> FindPool(std::type_index type) const = 0;
  // Disposes the pool of the type and forgets it.
  virtual void DisposePool(std::type_index type) = 0;

 private:
  // Keeps the pool alive while it preloads, even when a newer pool of its type replaces it.
  template <class T>
  static eng::Task<void> preloadHolding(std::shared_ptr<T> pool, fw::AssetLoader& loader, std::string path,
                                        int preloadCount, int threshold) {
    co_await pool->PreLoad(loader, std::move(path), preloadCount, threshold);
  }
  template <class T>
  T& poolOf() {
    if (T* pool = TryGetPool<T>()) return *pool;
    throw std::logic_error(std::string("no pool of type ") + typeid(T).name());
  }
};

class IPoolInternal : public IServiceInternal {};

}  // namespace game
