#pragma once
#include <string>

#include "framework/core/args.hpp"

namespace eng {
class GameObject;
class Transform;
class Engine;
}  // namespace eng

namespace fw {

class BehaviourHost;

// A framework behaviour: logic attached to a scene object through a BehaviourHost, which forwards
// the object's life to it and delivers queued messages. Panels are behaviours.
class Behaviour {
 public:
  virtual ~Behaviour() = default;

  // In the order the host calls them over a life.
  virtual void onBeforeDestroy() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void awake() {}
  virtual void start() {}
  virtual void onDestroy() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationPause(bool) {}
  virtual void onApplicationQuit() {}
  virtual void onMessage(const std::string& /*name*/, const Args& /*args*/) {}

  BehaviourHost* host() const { return host_; }
  eng::GameObject& gameObject() const;
  eng::Transform& transform() const;
  eng::Engine& engine() const;

 private:
  friend class BehaviourHost;
  BehaviourHost* host_ = nullptr;
};

}  // namespace fw
