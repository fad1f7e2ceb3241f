/*
 * Turns queued platform events into one pointer state per frame and passes focus, pause and quit
 * events to the engine. Each input phase appends newly polled events to the pending queue, then
 * consumes it in order, stopping before a second press or release. Canvas coordinates are
 * recomputed whenever the window, canvas or pointer may have changed.
 */
#include "engine/input/input_system.hpp"

#include "engine/core/engine.hpp"

namespace eng {

InputSystem* InputSystem::find(Engine& engine) { return engine.system<InputSystem>(); }

InputSystem& InputSystem::of(Engine& engine) {
  if (auto* s = find(engine)) return *s;
  return engine.addSystem(std::make_unique<InputSystem>(engine));
}

void InputSystem::setWindowSize(int width, int height) {
  geometry_.windowWidth = width;
  geometry_.windowHeight = height;
  updateCanvasPosition();
}

void InputSystem::setCanvasSize(int width, int height) {
  geometry_.canvasWidth = width;
  geometry_.canvasHeight = height;
  updateCanvasPosition();
}

void InputSystem::updateCanvasPosition() { pointer_.canvasPosition = geometry_.screenToCanvas(pointer_.screenPosition); }

void InputSystem::input() {
  if (source_) {
    polled_.clear();
    source_->poll(polled_);
    pending_.insert(pending_.end(), polled_.begin(), polled_.end());
  }
  const Vec2 before = pointer_.screenPosition;
  // These flags last for one input phase; held persists between phases.
  pointer_.down = pointer_.up = false;
  bool transitioned = false;
  using K = InputEvent::Kind;
  while (!pending_.empty()) {
    const InputEvent e = pending_.front();
    // A press while held, or a release while not held, only updates the position.
    bool isTransition = (e.kind == K::PointerDown && !pointer_.held) || (e.kind == K::PointerUp && pointer_.held);
    // A press and release polled together are spread over two frames, so neither is lost. The
    // second stays queued with everything behind it, which keeps the order.
    if (isTransition && transitioned) break;
    pending_.pop_front();
    switch (e.kind) {
      case K::PointerDown:
        pointer_.screenPosition = e.position;
        if (!pointer_.held) pointer_.held = pointer_.down = transitioned = true;
        break;
      case K::PointerUp:
        pointer_.screenPosition = e.position;
        if (pointer_.held) {
          pointer_.held = false;
          pointer_.up = transitioned = true;
        }
        break;
      case K::PointerMove: pointer_.screenPosition = e.position; break;
      case K::FocusGained: engine_.setFocus(true); break;
      case K::FocusLost: engine_.setFocus(false); break;
      case K::Paused: engine_.setPaused(true); break;
      case K::Resumed: engine_.setPaused(false); break;
      case K::Quit: engine_.requestQuit(); break;
      case K::WindowResized:
        geometry_.windowWidth = e.width;
        geometry_.windowHeight = e.height;
        break;
    }
  }
  // The net movement over all events consumed in this phase, including the positions of presses
  // and releases.
  pointer_.screenDelta = pointer_.screenPosition - before;
  updateCanvasPosition();
}

}  // namespace eng
