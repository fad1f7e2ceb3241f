#pragma once
#include <string>

#include "engine/core/engine.hpp"
#include "fmt/format.h"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/board/pool/object_pool.hpp"

namespace game {

// The pattern of the ball, burst and "2048" burst pools: a template loaded through the
// framework's asset loader, a root object holding the free instances, copies named
// "<prefix>_<instance id>" that keep their world placement.
template <class T>
class TemplatePool : public ObjectPool<T> {
 public:
  ~TemplatePool() override = default;

  void Dispose() override {
    handle_.release();
    if (auto* p = parent_.get()) p->engine().destroy(p);
    ObjectPool<T>::Dispose();
  }
  eng::Transform* parentTransform() const { return parent_ ? &parent_->transform() : nullptr; }

 protected:
  TemplatePool(fw::AssetLoader& loader, fw::AssetHandle handle, eng::GameObject* parent, std::string prefix)
      : loader_(&loader), handle_(std::move(handle)), parent_(parent), prefix_(std::move(prefix)) {}

  // Loads the template and makes the root object; the pool is built from what this yields.
  struct Parts {
    fw::AssetLoader* loader = nullptr;
    fw::AssetHandle handle;
    eng::GameObject* parent = nullptr;
  };
  static eng::Task<Parts> loadParts(std::string templatePath, std::string parentName) {
    auto& loader = fw::Core::main()->container().resolve<fw::AssetLoader>();
    Parts parts;
    parts.loader = &loader;
    parts.handle = co_await loader.loadAsync(templatePath);
    parts.parent = eng::Engine::get().createObject(std::move(parentName));
    co_return parts;
  }

  T* CreateInstance() override {
    if (!handle_.valid()) throw fw::AssetError("pool used after its template was released");
    eng::GameObject* obj = loader_->instantiate(handle_, parentTransform());
    T* t = obj ? obj->getComponent<T>() : nullptr;
    if (!t) throw fw::AssetError("template " + handle_.path() + " has no pooled component");
    obj->setName(fmt::format("{}_{}", prefix_, obj->instanceId()));
    return t;
  }
  void OnBeforeReturn(T* instance) override {
    instance->gameObject().setActive(false);
    if (auto* p = parentTransform()) instance->transform().setParent(p, true);
  }

 private:
  fw::AssetLoader* loader_;
  fw::AssetHandle handle_;
  eng::Handle<eng::GameObject> parent_;
  std::string prefix_;
};

}  // namespace game
