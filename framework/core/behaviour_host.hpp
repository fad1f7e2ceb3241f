#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "framework/core/behaviour.hpp"

namespace fw {

// The component that carries a framework behaviour. Messages enter its queue: they are delivered
// in order to the behaviour's onMessage, or kept until a behaviour is attached.
class BehaviourHost final : public eng::Component {
 public:
  BehaviourHost() = default;
  ~BehaviourHost() override;

  // Takes ownership; the behaviour gets awake/onEnable at once when the object is active.
  void attach(std::unique_ptr<Behaviour> behaviour);
  Behaviour* behaviour() const { return behaviour_.get(); }
  template <class T>
  T* behaviourAs() const { return dynamic_cast<T*>(behaviour_.get()); }

  void enqueueMessage(std::string name, Args args);
  std::size_t queuedCount() const { return queue_.size(); }

  // Called when the host's object is being destroyed, before the behaviour's onDestroy.
  std::function<void()> onDestroyed;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  void onApplicationFocus(bool f) override;
  void onApplicationPause(bool p) override;
  void onApplicationQuit() override;

 private:
  void flush();
  std::unique_ptr<Behaviour> behaviour_;
  std::vector<std::pair<std::string, Args>> queue_;
  bool flushing_ = false;
  bool awoken_ = false;
  bool enabledNow_ = false;
  bool started_ = false;
};

}  // namespace fw
