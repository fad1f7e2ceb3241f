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

  // Takes ownership; the behaviour gets awake/onEnable at once when the object is active. A
  // behaviour already attached is torn down first as a destroyed host would tear it down
  // (onDisable if enabled, then onBeforeDestroy and onDestroy), and is freed only once no call
  // into behaviour code is under way: it may be replacing itself from one of its own handlers.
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
  // Marks a call into behaviour code; the outermost one to return frees the retired behaviours.
  class CallScope {
   public:
    explicit CallScope(BehaviourHost& host) : host_(host) { ++host_.calls_; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

   private:
    BehaviourHost& host_;
  };
  template <class... P, class... A>
  void forward(void (Behaviour::*handler)(P...), A... args) {
    if (!behaviour_) return;
    CallScope scope(*this);
    (behaviour_.get()->*handler)(args...);
  }
  void retire();
  void flush();
  std::unique_ptr<Behaviour> behaviour_;
  std::vector<std::unique_ptr<Behaviour>> retired_;  // replaced, kept until calls_ is back to 0
  int calls_ = 0;
  std::vector<std::pair<std::string, Args>> queue_;
  bool flushing_ = false;
  bool awoken_ = false;
  bool enabledNow_ = false;
  // The attached behaviour has had onEnable and no onDisable since: it lags the host while it is
  // being attached.
  bool behaviourEnabled_ = false;
  bool started_ = false;
};

}  // namespace fw
