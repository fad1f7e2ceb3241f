#include "framework/core/behaviour_host.hpp"

#include "engine/core/game_object.hpp"

namespace fw {

eng::GameObject& Behaviour::gameObject() const { return host_->gameObject(); }
eng::Transform& Behaviour::transform() const { return host_->transform(); }
eng::Engine& Behaviour::engine() const { return host_->engine(); }

BehaviourHost::~BehaviourHost() = default;

BehaviourHost::CallScope::~CallScope() {
  if (--host_.calls_ != 0 || host_.retired_.empty()) return;
  // Moved out first: a destructor that reaches the host finds the list empty.
  auto retired = std::move(host_.retired_);
  host_.retired_.clear();
}

void BehaviourHost::attach(std::unique_ptr<Behaviour> behaviour) {
  {
    CallScope scope(*this);
    // A teardown may attach another behaviour in turn: that one is replaced as well.
    while (behaviour_) retire();
  }
  behaviour_ = std::move(behaviour);
  if (!behaviour_) return;
  CallScope scope(*this);
  Behaviour* attached = behaviour_.get();
  attached->host_ = this;
  // Each step stops once the behaviour has replaced itself: its successor had the whole attach.
  if (awoken_) attached->awake();
  if (behaviour_.get() != attached) return;
  if (enabledNow_) {
    behaviourEnabled_ = true;
    attached->onEnable();
  }
  if (behaviour_.get() != attached) return;
  if (started_) attached->start();
  if (behaviour_.get() != attached) return;
  flush();
}

void BehaviourHost::retire() {
  Behaviour& old = *behaviour_;
  retired_.push_back(std::move(behaviour_));
  if (behaviourEnabled_) {
    behaviourEnabled_ = false;
    old.onDisable();
  }
  // Nor would the engine give onDestroy to a host that never woke.
  if (!awoken_) return;
  old.onBeforeDestroy();
  old.onDestroy();
}

void BehaviourHost::enqueueMessage(std::string name, Args args) {
  queue_.emplace_back(std::move(name), std::move(args));
  flush();
}

void BehaviourHost::flush() {
  if (!behaviour_ || flushing_) return;
  CallScope scope(*this);
  // A handler may send more messages: they join the end of this same pass, in order.
  flushing_ = true;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    auto [name, args] = queue_[i];
    if (!behaviour_) break;
    behaviour_->onMessage(name, args);
  }
  queue_.clear();
  flushing_ = false;
}

void BehaviourHost::awake() {
  awoken_ = true;
  forward(&Behaviour::awake);
}
void BehaviourHost::onEnable() {
  enabledNow_ = true;
  behaviourEnabled_ = behaviour_ != nullptr;
  forward(&Behaviour::onEnable);
}
void BehaviourHost::start() {
  started_ = true;
  forward(&Behaviour::start);
}
void BehaviourHost::update() { forward(&Behaviour::update); }
void BehaviourHost::fixedUpdate() { forward(&Behaviour::fixedUpdate); }
void BehaviourHost::lateUpdate() { forward(&Behaviour::lateUpdate); }
void BehaviourHost::onDisable() {
  enabledNow_ = false;
  behaviourEnabled_ = false;
  forward(&Behaviour::onDisable);
}
void BehaviourHost::onDestroy() {
  CallScope scope(*this);
  if (behaviour_) behaviour_->onBeforeDestroy();
  if (auto cb = std::move(onDestroyed)) cb();
  if (behaviour_) behaviour_->onDestroy();
  behaviour_.reset();
}
void BehaviourHost::onApplicationFocus(bool f) { forward(&Behaviour::onApplicationFocus, f); }
void BehaviourHost::onApplicationPause(bool p) { forward(&Behaviour::onApplicationPause, p); }
void BehaviourHost::onApplicationQuit() { forward(&Behaviour::onApplicationQuit); }

}  // namespace fw
