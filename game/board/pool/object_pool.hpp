#pragma once
#include <algorithm>
#include <deque>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "engine/async/task.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"

namespace game {

// A pool of components on scene objects: Rent takes a free instance (or creates one through the
// create hook), Return hands it back; the hooks activate and deactivate the instance's object by
// default. Free instances are held by handle, so an instance destroyed with its scene is skipped.
template <class T>
class ObjectPool {
 public:
  virtual ~ObjectPool() = default;
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T* Rent() {
    T* instance = nullptr;
    while (!instance && !free_.empty()) {
      instance = free_.front().get();
      free_.pop_front();
    }
    if (!instance) instance = CreateInstance();
    OnBeforeRent(instance);
    return instance;
  }

  // Refuses an instance that is already free: a second return would hand it to two renters.
  bool Return(T* instance) {
    if (!instance) return false;
    if (IsFree(instance)) {
      eng::Log::warning("pool: {} was returned twice; the second return is ignored", instance->gameObject().name());
      return false;
    }
    OnBeforeReturn(instance);
    free_.push_back(eng::Handle<T>(instance));
    return true;
  }

  bool IsFree(const T* instance) const {
    return std::any_of(free_.begin(), free_.end(), [instance](const eng::Handle<T>& h) { return h.get() == instance; });
  }
  // The free instances, oldest first (diagnostics: each must appear once).
  std::vector<T*> FreeList() const {
    std::vector<T*> out;
    for (auto& h : free_)
      if (T* t = h.get()) out.push_back(t);
    return out;
  }
  int Count() const {
    return static_cast<int>(std::count_if(free_.begin(), free_.end(), [](const eng::Handle<T>& h) { return bool(h); }));
  }

  // Creates instances until `count` are free, at most `threshold` a frame; completes in the
  // frame after the last creation.
  eng::Task<void> Preload(int count, int threshold) {
    threshold = std::max(1, threshold);
    while (Count() < count) {
      for (int i = 0; i < threshold && Count() < count; ++i) {
        T* instance = CreateInstance();
        OnBeforeReturn(instance);
        free_.push_back(eng::Handle<T>(instance));
      }
      co_await eng::nextFrame();
    }
  }

  // Destroys the object of every free instance; rented ones are not touched.
  virtual void Dispose() {
    for (auto& h : free_)
      if (T* t = h.get()) t->engine().destroy(&t->gameObject());
    free_.clear();
  }

 protected:
  virtual T* CreateInstance() = 0;
  virtual void OnBeforeRent(T* instance) { instance->gameObject().setActive(true); }
  virtual void OnBeforeReturn(T* instance) { instance->gameObject().setActive(false); }

 private:
  std::deque<eng::Handle<T>> free_;
};

}  // namespace game
