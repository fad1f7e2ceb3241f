#pragma once
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/sequence.hpp"

namespace eng::ui {
class CanvasGroup;
class RectTransform;
}  // namespace eng::ui

namespace game {

// Slides a panel in from a side when it starts (fading its groups in) and out on request.
class PanelMoveComp final : public eng::Component {
 public:
  std::vector<eng::Handle<eng::ui::CanvasGroup>> CanvasGroups;
  bool EnterL2R = false;
  bool Hide2Right = false;
  float ShowDuration = 0.3f;
  float HideDuration = 0.3f;

  eng::Task<void> DoHide();

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Vec2 initial_{};
  eng::Sequence running_;
};

}  // namespace game
