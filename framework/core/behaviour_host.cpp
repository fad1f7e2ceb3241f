#include "framework/core/behaviour_host.hpp"

#include "engine/core/game_object.hpp"

namespace fw {

eng::GameObject& Behaviour::gameObject() const { return host_->gameObject(); }
eng::Transform& Behaviour::transform() const { return host_->transform(); }
eng::Engine& Behaviour::engine() const { return host_->engine(); }

BehaviourHost::~BehaviourHost() = default;

void BehaviourHost::attach(std::unique_ptr<Behaviour> behaviour) {
  behaviour_ = std::move(behaviour);
  if (!behaviour_) return;
  behaviour_->host_ = this;
  if (awoken_) behaviour_->awake();
  if (enabledNow_) behaviour_->onEnable();
  if (started_) behaviour_->start();
  flush();
}

void BehaviourHost::enqueueMessage(std::string name, Args args) {
  queue_.emplace_back(std::move(name), std::move(args));
  flush();
}

void BehaviourHost::flush() {
  if (!behaviour_ || flushing_) return;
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
  if (behaviour_) behaviour_->awake();
}
void BehaviourHost::onEnable() {
  enabledNow_ = true;
  if (behaviour_) behaviour_->onEnable();
}
void BehaviourHost::start() {
  started_ = true;
  if (behaviour_) behaviour_->start();
}
void BehaviourHost::update() {
  if (behaviour_) behaviour_->update();
}
void BehaviourHost::fixedUpdate() {
  if (behaviour_) behaviour_->fixedUpdate();
}
void BehaviourHost::lateUpdate() {
  if (behaviour_) behaviour_->lateUpdate();
}
void BehaviourHost::onDisable() {
  enabledNow_ = false;
  if (behaviour_) behaviour_->onDisable();
}
void BehaviourHost::onDestroy() {
  if (behaviour_) behaviour_->onBeforeDestroy();
  if (auto cb = std::move(onDestroyed)) cb();
  if (behaviour_) behaviour_->onDestroy();
  behaviour_.reset();
}
void BehaviourHost::onApplicationFocus(bool f) {
  if (behaviour_) behaviour_->onApplicationFocus(f);
}
void BehaviourHost::onApplicationPause(bool p) {
  if (behaviour_) behaviour_->onApplicationPause(p);
}
void BehaviourHost::onApplicationQuit() {
  if (behaviour_) behaviour_->onApplicationQuit();
}

}  // namespace fw
