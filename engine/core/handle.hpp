#pragma once
#include <memory>

namespace eng {

// Shared between an engine object and the handles to it; `alive` turns false when the object is freed.
struct LifeState {
  bool alive = true;
};

// A reference to an engine object that knows when the object is gone. Never keep a raw pointer
// to a scene object past the current call: keep a Handle and test it.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT: null handle
  Handle(T* obj) : obj_(obj), life_(obj ? obj->lifeState() : nullptr) {}  // NOLINT: implicit from object
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : obj_(other.rawUnchecked()), life_(other.life()) {}  // NOLINT

  T* get() const { return (life_ && life_->alive) ? obj_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  // For conversions between handle types only.
  T* rawUnchecked() const { return obj_; }
  const std::shared_ptr<LifeState>& life() const { return life_; }

 private:
  T* obj_ = nullptr;
  std::shared_ptr<LifeState> life_;
};

}  // namespace eng
