#pragma once
#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"

namespace game {

class IInput;

// A drop target of the UI. It holds the touch service from its first frame; a drop on it changes
// nothing.
class DropBehaviour final : public eng::Component, public eng::ui::DropHandler {
 public:
  void onDrop(eng::ui::PointerEventData&) override {}
  IInput* Input() const { return input_; }

 protected:
  void start() override;

 private:
  IInput* input_ = nullptr;
};

}  // namespace game
