#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

Component::Component() : Object("Component") {}
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awoken_ && owner_ && owner_->activeInHierarchy() && !isBeingDestroyed();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !owner_->activeInHierarchy() || isBeingDestroyed()) return;
  if (on && awoken_ && !enabledCalled_) {
    enabledCalled_ = true;
    onEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    onDisable();
  }
}

}  // namespace eng
