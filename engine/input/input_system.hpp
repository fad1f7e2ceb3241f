#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/system.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_source.hpp"
#include "engine/input/pointer.hpp"

namespace eng {

class Engine;

// The frame's input. Platform events and injected ones wait in one queue; the input phase (the
// first of the frame) applies them in order, so everything in a frame sees the same state. A
// frame takes at most one press or release of the pointer: a release that follows a press in
// the same batch (a quick tap) waits for the next frame, and so does everything queued after it,
// so every press is seen as "down" for one frame and every release as "up" for one frame.
// Focus, pause and quit events go to the engine; only the primary pointer is tracked.
class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine) : engine_(engine) {}

  // The engine's input system; `of` installs one (without a platform source) when there is none.
  static InputSystem* find(Engine& engine);
  static InputSystem& of(Engine& engine);

  // The platform's events (the SDL event queue in a window); null: injected events only.
  void setSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

  const PointerState& pointer() const { return pointer_; }
  bool pointerDown() const { return pointer_.down; }
  bool pointerHeld() const { return pointer_.held; }
  bool pointerUp() const { return pointer_.up; }
  Vec2 pointerPosition() const { return pointer_.screenPosition; }

  const ScreenGeometry& geometry() const { return geometry_; }
  void setWindowSize(int width, int height);
  void setCanvasSize(int width, int height);

  // Injected events, as a test or the headless harness would tap: screen points.
  void press(Vec2 screen) { queue({InputEvent::Kind::PointerDown, screen}); }
  void move(Vec2 screen) { queue({InputEvent::Kind::PointerMove, screen}); }
  void release(Vec2 screen) { queue({InputEvent::Kind::PointerUp, screen}); }
  // A press and its release: down in the next frame, up in the one after.
  void tap(Vec2 screen) {
    press(screen);
    release(screen);
  }
  void queue(InputEvent e) { pending_.push_back(e); }
  std::size_t pendingCount() const { return pending_.size(); }

  void input() override;

 private:
  void updateCanvasPosition();
  Engine& engine_;
  std::unique_ptr<InputSource> source_;
  std::deque<InputEvent> pending_;
  std::vector<InputEvent> polled_;
  PointerState pointer_;
  ScreenGeometry geometry_;
};

}  // namespace eng
