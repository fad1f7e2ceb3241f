#pragma once
#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng {
class Transform;
}

namespace game {

// Pops a panel's content in when it starts and shrinks it away on request.
class PanelScaleComp final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> ScaleContainer;
  float ShowDuration = 0.15f;  // kept for templates; the animations use 0.3 s
  float HideDuration = 0.15f;

  eng::Task<void> DoHide();

 protected:
  void start() override;
};

}  // namespace game
