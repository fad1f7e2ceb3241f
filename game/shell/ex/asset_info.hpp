#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/async/task.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

// An asset loaded on first use (at once or over frames) and one instance made from it. T is what
// the instance is used as: the object itself, or a component its template puts on the root.
// Failures of the loader (a missing asset) come out as fw::AssetError.
template <class T = eng::GameObject>
class AssetInfo {
  static_assert(std::is_same_v<T, eng::GameObject> || std::is_base_of_v<eng::Component, T>);

 public:
  AssetInfo(fw::AssetLoader& loader, std::string path) : Path(std::move(path)), loader_(&loader) {}
  AssetInfo(const AssetInfo&) = delete;
  AssetInfo& operator=(const AssetInfo&) = delete;
  // An asynchronous load still under way stores nothing once this is gone.
  ~AssetInfo() { *alive_ = false; }

  std::string Path;
  std::optional<fw::AssetHandle> Asset;
  eng::Handle<T> ObjInstance;

  const fw::AssetHandle& GetAsset() {
    if (!Asset) Asset = loader_->load(Path);
    return *Asset;
  }

  eng::Task<fw::AssetHandle> GetAssetAsyn() {
    if (Asset) co_return *Asset;
    auto alive = alive_;
    auto* loader = loader_;
    const std::string path = Path;
    fw::AssetHandle handle = co_await loader->loadAsync(path);
    // Another load may have finished meanwhile: keep the first, as the synchronous path would.
    if (*alive && !Asset) Asset = handle;
    co_return *alive ? *Asset : handle;
  }

  // The instance, made under `parent` the first time (or after the last one was destroyed). An
  // instance without T on its root is destroyed again and none is returned.
  T* GetInstance(eng::Transform* parent = nullptr) {
    if (auto* existing = ObjInstance.get()) return existing;
    eng::GameObject* obj = loader_->instantiate(GetAsset(), parent);
    if (!obj) return nullptr;
    if constexpr (std::is_same_v<T, eng::GameObject>) {
      ObjInstance = obj;
    } else {
      T* part = obj->getComponent<T>();
      if (!part) {
        obj->engine().destroy(obj);
        return nullptr;
      }
      ObjInstance = part;
    }
    return ObjInstance.get();
  }

  // Destroys the instance when there is one; the asset stays loaded.
  void Dispose() {
    auto* instance = ObjInstance.get();
    if (!instance) return;
    if constexpr (std::is_same_v<T, eng::GameObject>)
      instance->engine().destroy(instance);
    else
      instance->engine().destroy(&instance->gameObject());
    ObjInstance = nullptr;
  }

 private:
  fw::AssetLoader* loader_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
