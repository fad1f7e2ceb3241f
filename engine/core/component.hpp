#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/object.hpp"

namespace eng {

class Engine;
class GameObject;
class Transform;

// A behaviour on a scene object. The engine calls, in order: awake (once, when the object is
// first active), onEnable, start (before the first update), update / fixedUpdate / lateUpdate
// each frame while enabled and active, onDisable, onDestroy (once). Focus, pause and quit are
// broadcast to every enabled component of an active object.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  Component();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The base versions do nothing but note that they were not overridden, so that the frame
  // stops calling them: most components have no per-frame work.
  virtual void update() { perFrame_ &= static_cast<std::uint8_t>(~kUpdates); }
  virtual void fixedUpdate() { perFrame_ &= static_cast<std::uint8_t>(~kFixedUpdates); }
  virtual void lateUpdate() { perFrame_ &= static_cast<std::uint8_t>(~kLateUpdates); }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationFocus(bool /*focus*/) {}
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

  // Bookkeeping for engine kinds that systems keep lists of: enlist runs just before onEnable,
  // delist just after onDisable (and so never while the object is inactive). A kind joins its
  // list here rather than in onEnable so that a subclass overriding onEnable cannot leave it out.
  virtual void enlist() {}
  virtual void delist() {}
  // Tells the systems that cache plans of this object's subtree that what they sort or walk by
  // has changed (a sorting layer or order, say).
  void touchStructure();
  bool attached() const { return owner_ != nullptr; }

 private:
  friend class GameObject;
  friend class Engine;
  void runEnable();
  void runDisable();
  static constexpr std::uint8_t kUpdates = 1, kFixedUpdates = 2, kLateUpdates = 4;
  GameObject* owner_ = nullptr;
  std::uint8_t perFrame_ = kUpdates | kFixedUpdates | kLateUpdates;  // callbacks that may do work
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyCalled_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace eng
