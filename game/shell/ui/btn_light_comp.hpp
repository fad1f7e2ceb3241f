#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/sequence.hpp"
#include "framework/assets/asset_loader.hpp"

namespace eng::ui {
class Image;
}

namespace game {

// Rings of light that pulse out of a button one after another, for ever while it is enabled. The
// lights are made when the component wakes (templates set the values on an inactive object).
class BtnLightComp final : public eng::Component {
 public:
  eng::SpritePtr SprLight;
  int LightCount = 0;
  float Duration = 1;
  float StartScale = 3, TargetScale = 5;
  float StartAlpha = 1, TargetAlpha = 0;
  // Builds one light under the given parent; without it a light is a plain image.
  fw::TemplateBuilder ImgPrefab;

  const std::vector<eng::Handle<eng::ui::Image>>& Lights() const { return lights_; }

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<eng::Handle<eng::ui::Image>> lights_;
  std::vector<eng::Sequence> running_;
};

}  // namespace game
