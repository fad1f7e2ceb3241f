/*
 * Switches components on and off: setEnabled records the wish, but runs the callbacks only on an
 * active owner, and enabledCalled_ keeps either callback from running twice in a row.
 */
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

void Component::touchStructure() {
  if (owner_) owner_->touchStructure();
}

void Component::runEnable() {
  enabledCalled_ = true;
  // An unstarted component gets no per-frame flags here; runStarts sets them just before start.
  if (!started_)
    owner_->engine().noteStartDue(this);
  else
    owner_->engine().markMayRun(this);
  enlist();
  touchStructure();
  onEnable();
}

void Component::runDisable() {
  enabledCalled_ = false;
  onDisable();
  // Still listed during onDisable, mirroring enlist, which precedes onEnable.
  delist();
  touchStructure();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  touchStructure();
  if (!owner_ || !owner_->activeInHierarchy() || isBeingDestroyed()) return;
  if (on && awoken_ && !enabledCalled_)
    runEnable();
  else if (!on && enabledCalled_)
    runDisable();
}

}  // namespace eng
