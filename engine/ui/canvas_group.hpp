#pragma once
#include "engine/core/component.hpp"

namespace eng {
class GameObject;
}

namespace eng::ui {

// Fades and switches the UI on and below its object as one: alpha multiplies their colours,
// interactable off disables their widgets, blocksRaycasts off lets the pointer pass through them.
// Groups nest (each multiplies or ands with those above) unless a group ignores its parents.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a) { alpha_ = a; }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The effect of every enabled group on and above an object.
  static float alphaAt(const GameObject& obj);
  static bool interactableAt(const GameObject& obj);
  static bool blocksRaycastsAt(const GameObject& obj);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace eng::ui
