#pragma once
#include <functional>

#include "engine/physics/mouse_collider_events.hpp"

namespace game {

// Runs its actions when the pointer comes over its object's 2D collider, leaves it, or drags
// after pressing on it.
class Collider2DCheck_Mouse final : public eng::MouseColliderHandler {
 public:
  using Action = std::function<void()>;
  void SetCallBack(Action enter, Action exit, Action drag) {
    enter_ = std::move(enter);
    exit_ = std::move(exit);
    drag_ = std::move(drag);
  }

  void onMouseEnter() override {
    if (enter_) enter_();
  }
  void onMouseExit() override {
    if (exit_) exit_();
  }
  void onMouseDrag() override {
    if (drag_) drag_();
  }

 private:
  Action enter_, exit_, drag_;
};

}  // namespace game
