#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/math.hpp"

namespace eng {

class GameObject;

// Position, rotation about z (degrees) and scale of a scene object, relative to its parent.
// The hierarchy itself (ownership of children) lives in GameObject; this is its spatial face.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  void setPosition(Vec3 worldPosition);
  float rotation() const;
  void setRotation(float worldDegrees);
  // The product of the scales up the hierarchy (exact when no parent rotates and scales unevenly).
  Vec3 lossyScale() const;

  Affine2 localMatrix() const;
  Affine2 localToWorld() const;
  Affine2 worldToLocal() const { return localToWorld().inverse(); }
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }

  Transform* parent() const;
  // Moves this object under `parent` (null: to the root of its scene).
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* child(std::size_t index) const;
  // Finds a descendant by a slash-separated path of names ("Top/Button").
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  bool isChildOf(const Transform& ancestor) const;

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_ = Vec3::one();
};

}  // namespace eng
