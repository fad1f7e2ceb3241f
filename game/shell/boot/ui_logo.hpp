#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace game {

// The logo overlay of the game scene: visible until the first game starts.
class UILogo final : public eng::Component {
 public:
  static void Hide();
  static UILogo* Instance() { return instance_.get(); }

 protected:
  void awake() override { instance_ = this; }

 private:
  static eng::Handle<UILogo> instance_;
};

}  // namespace game
