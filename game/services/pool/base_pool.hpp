#pragma once
#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "framework/assets/asset_loader.hpp"

namespace game {

// What the pool service keeps of every pool, whatever it holds.
class IBasePool {
 public:
  virtual ~IBasePool() = default;
  // Keeps at most max(minSize, waiting count x ratio) instances waiting (ratio clamped to 0..1);
  // the others are destroyed, after the before-rent hook when asked.
  virtual void Shrink(float ratio, int minSize, bool callOnBeforeRent) = 0;
  virtual void Clear(bool callOnBeforeRent) = 0;
  // Destroys the waiting instances and the parent object with whatever is still under it.
  virtual void Dispose() = 0;
  virtual int Count() const = 0;
};

// The name of a component type for the pool's parent object: the class name without its
// namespaces. A type may name itself with `static constexpr const char* kPoolName`.
std::string poolTypeName(const std::type_info& type);

// A pool of scene objects made from one object template, each taken as its component TB. Waiting
// instances are inactive under the pool's parent object "[<TB>]"; a rented one is activated where
// it is, and goes back under the parent when returned.
template <class TB>
class BasePool : public IBasePool {
 public:
  BasePool() = default;
  ~BasePool() override = default;
  BasePool(const BasePool&) = delete;
  BasePool& operator=(const BasePool&) = delete;

  // Loads the template, makes the parent and then `preloadCount` instances, `threshold` a frame.
  eng::Task<void> PreLoad(fw::AssetLoader& loader, std::string templatePath, int preloadCount, int threshold) {
    loader_ = &loader;
    templatePath_ = std::move(templatePath);
    preloadCount_ = preloadCount;
    threshold_ = std::max(1, threshold);
    template_ = co_await loader.loadAsync(templatePath_);
    auto& engine = eng::Engine::get();
    parent_ = engine.createObject("[" + typeName() + "]");
    for (int made = 0; made < preloadCount_; ++made) {
      if (made > 0 && made % threshold_ == 0) co_await eng::nextFrame(parent_->destroyToken());
      if (!parent_) co_return;
      TB* instance = CreateInstance();
      OnBeforeReturn(instance);
      waiting_.push_back(instance);
    }
  }

  // A waiting instance, or a new one when none waits.
  TB* Rent() {
    TB* instance = nullptr;
    while (!waiting_.empty() && !instance) {
      instance = waiting_.front().get();
      waiting_.pop_front();
    }
    if (!instance) instance = CreateInstance();
    OnBeforeRent(instance);
    return instance;
  }

  void Return(TB* instance) {
    if (!instance) throw std::invalid_argument("pool: returned nothing");
    OnBeforeReturn(instance);
    waiting_.push_back(instance);
  }

  void Shrink(float ratio, int minSize, bool callOnBeforeRent) override {
    dropDead();
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    const int keep = std::max(minSize, static_cast<int>(static_cast<float>(waiting_.size()) * ratio));
    while (static_cast<int>(waiting_.size()) > keep) destroyFront(callOnBeforeRent);
  }

  void Clear(bool callOnBeforeRent) override {
    while (!waiting_.empty()) destroyFront(callOnBeforeRent);
  }

  void Dispose() override {
    Clear(false);
    if (auto* p = parent_.get()) p->engine().destroy(p);
    parent_ = nullptr;
    template_.release();
  }

  int Count() const override {
    return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(), [](const auto& h) { return bool(h); }));
  }

  eng::GameObject* parent() const { return parent_.get(); }
  const std::string& templatePath() const { return templatePath_; }
  int preloadCount() const { return preloadCount_; }
  int threshold() const { return threshold_; }

 protected:
  virtual TB* CreateInstance() {
    if (!loader_ || !template_.valid()) throw std::logic_error("pool of " + typeName() + " is not preloaded");
    eng::GameObject* object = loader_->instantiate(template_, parent_ ? &parent_->transform() : nullptr);
    TB* instance = object ? object->getComponent<TB>() : nullptr;
    if (!instance) throw std::logic_error("template " + templatePath_ + " has no " + typeName());
    return instance;
  }
  virtual void OnBeforeRent(TB* instance) { instance->gameObject().setActive(true); }
  virtual void OnBeforeReturn(TB* instance) {
    instance->gameObject().setActive(false);
    if (auto* p = parent_.get()) instance->transform().setParent(&p->transform(), false);
  }
  virtual void OnClear(TB* instance) { instance->engine().destroy(&instance->gameObject()); }

 private:
  static std::string typeName() {
    if constexpr (requires { TB::kPoolName; })
      return TB::kPoolName;
    else
      return poolTypeName(typeid(TB));
  }
  void dropDead() {
    std::erase_if(waiting_, [](const eng::Handle<TB>& h) { return !h; });
  }
  void destroyFront(bool callOnBeforeRent) {
    TB* instance = waiting_.front().get();
    waiting_.pop_front();
    if (!instance) return;
    if (callOnBeforeRent) OnBeforeRent(instance);
    OnClear(instance);
  }

  fw::AssetLoader* loader_ = nullptr;
  fw::AssetHandle template_;
  eng::Handle<eng::GameObject> parent_;
  std::string templatePath_;
  int preloadCount_ = 0;
  int threshold_ = 1;
  std::deque<eng::Handle<TB>> waiting_;
};

}  // namespace game
