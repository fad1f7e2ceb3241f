#pragma once
#include <string>

#include "engine/core/engine.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/pool/object_pool.hpp"

namespace game {

// A pool of one object template whose instances are taken as their component T (used for the
// particle effects). Its parent root object is named after T's simple type name.
template <class T>
class CommonPool final : public ObjectPool<T> {
 public:
  CommonPool(fw::AssetLoader& loader, std::string parentName) : loader_(&loader) {
    parent_ = eng::Engine::get().createObject(std::move(parentName));
  }
  ~CommonPool() override = default;

  eng::Task<void> PreLoad(std::string path, int preloadCount, int threshold) {
    handle_ = co_await loader_->loadAsync(path);
    co_await this->Preload(preloadCount, threshold);
  }

  void Dispose() override {
    ObjectPool<T>::Dispose();
    handle_.release();
    loader_ = nullptr;
    handle_ = {};
    if (auto* p = parent_.get()) p->engine().destroy(p);
  }

  eng::GameObject* parent() const { return parent_.get(); }

 protected:
  T* CreateInstance() override {
    if (!loader_ || !handle_.valid()) throw fw::AssetError("pool used before its template was loaded");
    eng::GameObject* obj = loader_->instantiate(handle_, parent_ ? &parent_->transform() : nullptr);
    T* t = obj ? obj->getComponent<T>() : nullptr;
    if (!t) throw fw::AssetError("template " + handle_.path() + " has no pooled component");
    return t;
  }
  void OnBeforeReturn(T* instance) override {
    if (auto* p = parent_.get()) instance->transform().setParent(&p->transform(), false);
    instance->gameObject().setActive(false);
  }

 private:
  fw::AssetLoader* loader_;
  fw::AssetHandle handle_;
  eng::Handle<eng::GameObject> parent_;
};

}  // namespace game
