#pragma once
#include <memory>
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"

namespace eng {

// Base of scene objects and components: an instance id, a name, and a life that handles observe.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int instanceId() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  const std::shared_ptr<LifeState>& lifeState() const { return life_; }
  // True from the moment the engine starts tearing the object down.
  bool isBeingDestroyed() const { return destroying_; }
  // Cancelled when the object's destruction begins: tie delays, timers and tweens to it.
  CancellationToken destroyToken() const { return destroyed_.token(); }

 protected:
  explicit Object(std::string name);
  void beginDestroy();

 private:
  friend class Engine;
  int id_;
  std::string name_;
  std::shared_ptr<LifeState> life_ = std::make_shared<LifeState>();
  CancellationSource destroyed_;
  bool destroying_ = false;
  bool destroyQueued_ = false;
};

}  // namespace eng
