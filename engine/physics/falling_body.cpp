/*
 * Changes the velocity first and moves the object by the new one, so with default gravity and dt
 * 0.02 the first step from rest falls 0.003924 units.
 */
#include "engine/physics/falling_body.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"

namespace eng {

void FallingBody::setKinematic(bool on) {
  kinematic_ = on;
  if (on) velocity_ = {};
}

void FallingBody::step(float dt) {
  if (kinematic_ || dt <= 0) return;
  velocity_.y += gravity * dt;
  Vec3 p = transform().localPosition();
  transform().setLocalPosition({p.x + velocity_.x * dt, p.y + velocity_.y * dt, p.z + velocity_.z * dt});
}

void FallingBody::fixedUpdate() { step(engine().time().fixedDeltaTime); }

}  // namespace eng
