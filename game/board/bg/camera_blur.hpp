#pragma once
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"

namespace game {

// A blur over what its camera draws: the picture goes through a smaller image and back, with
// linear filtering. Every blur uses the values of the one started last. Off where the device
// cannot filter (headless).
class CameraBlur final : public eng::Component, public eng::ImageFilter {
 public:
  static constexpr const char* kShaderName = "Custom/CameraBlur";

  float Radius = 150;
  float Factor = 200;
  int FastFilter = 2;  // at least 1
  float TimeX = 1;

  // The values shared by all blurs.
  static float ChangeRadius, ChangeFactor;
  static int ChangeFastFilter;

  void renderImage(eng::RenderDevice& device) override;
  const eng::Material* material() const { return material_.get(); }

 protected:
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void attach(bool on);
  std::shared_ptr<const eng::Shader> shader_;
  std::unique_ptr<eng::Material> material_;
  eng::Handle<eng::Camera> camera_;
};

}  // namespace game
