/*
 * Finds the object whose collider is under the pointer each frame and compares it with the one
 * remembered from the frame before; a difference sends an exit to the old object, then an enter to
 * the new one. Handlers join in awake, which creates the system on first use. Everything
 * remembered between frames is held by handles, which are checked before use.
 */
#include "engine/physics/mouse_collider_events.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"

namespace eng {

void MouseColliderHandler::awake() { MouseColliderEvents::of(engine()).addHandler(this); }

MouseColliderEvents& MouseColliderEvents::of(Engine& engine) {
  if (auto* s = engine.system<MouseColliderEvents>()) return *s;
  return engine.addSystem(std::make_unique<MouseColliderEvents>(engine));
}

void MouseColliderEvents::addHandler(MouseColliderHandler* handler) {
  std::erase_if(handlers_, [](const Handle<MouseColliderHandler>& h) { return !h; });
  handlers_.emplace_back(handler);
}

Camera* MouseColliderEvents::mainCamera() {
  // Finding the main camera walks the scene: do it only when the one found last stops being it.
  auto* cam = camera_.get();
  if (!cam || !cam->isActiveAndEnabled() || !cam->gameObject().compareTag(Camera::mainCameraTagId())) {
    cam = Camera::main(engine_);
    camera_ = cam;
  }
  return cam;
}

GameObject* MouseColliderEvents::objectUnderPointer() {
  auto* input = InputSystem::find(engine_);
  auto* camera = mainCamera();
  if (!input || !camera) return nullptr;
  auto* collider = Physics2D::of(engine_).overlapPoint(camera->screenToWorld(input->pointerPosition()));
  return collider ? &collider->gameObject() : nullptr;
}

template <class F>
void MouseColliderEvents::send(GameObject* target, F&& call) {
  if (!target) return;
  // A handler may add or destroy handlers: go over a copy.
  const auto snapshot = handlers_;
  // Each handle is asked anew, since a handler called earlier in the loop may have destroyed a
  // later one.
  for (const auto& h : snapshot)
    if (auto* handler = h.get(); handler && &handler->gameObject() == target && handler->isActiveAndEnabled())
      call(*handler);
}

void MouseColliderEvents::input() {
  std::erase_if(handlers_, [](const Handle<MouseColliderHandler>& h) { return !h; });
  if (handlers_.empty()) {
    // Forgetting the hovered object means that a handler added later gets its enter even if the
    // pointer has not moved.
    over_ = nullptr;
    pressed_ = nullptr;
    return;
  }
  GameObject* now = objectUnderPointer();
  GameObject* before = over_.get();
  if (now != before) {
    // Set before the sends, so hovered() already gives the new object inside the callbacks.
    over_ = now;
    send(before, [](MouseColliderHandler& h) { h.onMouseExit(); });
    send(now, [](MouseColliderHandler& h) { h.onMouseEnter(); });
  }
  auto* input = InputSystem::find(engine_);
  if (!input) return;
  // The press only records its target; drags go to it from the next frame on. A press on nothing
  // stores null, so send does nothing until release.
  if (input->pointerDown())
    pressed_ = now;
  else if (input->pointerHeld())
    send(pressed_.get(), [](MouseColliderHandler& h) { h.onMouseDrag(); });
  else
    pressed_ = nullptr;
}

void MouseColliderEvents::shutdown() {
  handlers_.clear();
  camera_ = nullptr;
  over_ = nullptr;
  pressed_ = nullptr;
}

}  // namespace eng
