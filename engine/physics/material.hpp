#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Surface properties shared by the colliders (or bodies) it is given to. Made at run time and
// shared by pointer: an edit reaches every collider that uses it before the next step.
// Friction mixes as the geometric mean of the two surfaces, bounciness as the larger one.
class PhysicsMaterial2D {
 public:
  explicit PhysicsMaterial2D(std::string name = {}, float friction = 0.4f, float bounciness = 0.0f);
  static std::shared_ptr<PhysicsMaterial2D> create(std::string name, float friction = 0.4f, float bounciness = 0.0f) {
    return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
  }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  float friction() const { return friction_; }
  // Negative values are taken as 0.
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  // Changes with every edit.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string name_;
  float friction_;
  float bounciness_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
