#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/sequence.hpp"

namespace eng::ui {
class Image;
}

namespace game {

// Rings of light that pulse out of a button one after another, for ever while it is enabled.
class BtnLightComp final : public eng::Component {
 public:
  eng::SpritePtr SprLight;
  int LightCount = 0;
  float Duration = 1;
  float StartScale = 3, TargetScale = 5;
  float StartAlpha = 1, TargetAlpha = 0;

  const std::vector<eng::Handle<eng::ui::Image>>& Lights() const { return lights_; }
  // Sets the parts and makes the lights (templates call it after setting the values).
  void Build();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<eng::Handle<eng::ui::Image>> lights_;
  std::vector<eng::Sequence> running_;
};

}  // namespace game
