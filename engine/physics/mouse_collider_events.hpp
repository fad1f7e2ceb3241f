#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"

namespace eng {

class Camera;
class Engine;
class GameObject;

// Takes the pointer's enter, exit and drag over the 2D collider of its object. A subclass that
// overrides awake calls this class's awake first.
class MouseColliderHandler : public Component {
 public:
  // The pointer came over the object's collider, or left it.
  virtual void onMouseEnter() {}
  virtual void onMouseExit() {}
  // Every frame after the press while the pointer, pressed on the collider, stays down (also
  // when it has moved off the collider).
  virtual void onMouseDrag() {}

 protected:
  void awake() override;
};

// Sends the pointer's enter, exit and drag to the handlers on the object of the topmost 2D
// collider under it, as the main camera sees the pointer. One point cast a frame, and none while
// no handler exists. Runs in the input phase, after the frame's pointer state is known.
class MouseColliderEvents final : public EngineSystem {
 public:
  explicit MouseColliderEvents(Engine& engine) : engine_(engine) {}
  static MouseColliderEvents& of(Engine& engine);

  void addHandler(MouseColliderHandler* handler);
  // The object under the pointer after the last frame (none when none).
  GameObject* hovered() const { return over_.get(); }

  void input() override;
  void shutdown() override;

 private:
  Camera* mainCamera();
  GameObject* objectUnderPointer();
  template <class F>
  void send(GameObject* target, F&& call);

  Engine& engine_;
  std::vector<Handle<MouseColliderHandler>> handlers_;
  Handle<Camera> camera_;
  Handle<GameObject> over_;
  Handle<GameObject> pressed_;
};

}  // namespace eng
