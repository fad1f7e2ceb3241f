#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {

// A body that only falls: each physics step it gains gravity along the y axis and moves its
// object's local position by its velocity. No collision, no rotation; for decoration that drops
// and is reset by its owner. A kinematic body stands still and forgets its speed.
class FallingBody final : public Component {
 public:
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v) { velocity_ = v; }
  // World units per second squared, along y (negative falls).
  float gravity = -9.81f;

  // One step of `dt` seconds (the physics step calls it with the fixed step).
  void step(float dt);

 protected:
  void fixedUpdate() override;

 private:
  bool kinematic_ = false;
  Vec3 velocity_{};
};

}  // namespace eng
