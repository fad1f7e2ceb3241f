#include "game/board/bg/camera_blur.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"

namespace game {

float CameraBlur::ChangeRadius = 150;
float CameraBlur::ChangeFactor = 200;
int CameraBlur::ChangeFastFilter = 2;

void CameraBlur::start() {
  // A filter of 0 would divide by zero: one is the finest there is.
  FastFilter = std::max(1, FastFilter);
  ChangeRadius = Radius;
  ChangeFactor = Factor;
  ChangeFastFilter = FastFilter;
  shader_ = eng::ShaderLibrary::of(engine()).find(kShaderName);
  auto* render = eng::RenderSystem::find(engine());
  if (!render || !render->device().supportsImageEffects()) setEnabled(false);
}

void CameraBlur::update() {
  Radius = ChangeRadius;
  Factor = ChangeFactor;
  FastFilter = std::max(1, ChangeFastFilter);
}

void CameraBlur::onEnable() { attach(true); }

void CameraBlur::onDisable() {
  attach(false);
  material_.reset();
}

void CameraBlur::onDestroy() { attach(false); }

void CameraBlur::attach(bool on) {
  if (!camera_) camera_ = gameObject().getComponent<eng::Camera>();
  auto* cam = camera_.get();
  if (!cam) return;
  if (on)
    cam->setImageFilter(this);
  else if (cam->imageFilter() == this)
    cam->setImageFilter(nullptr);
}

void CameraBlur::renderImage(eng::RenderDevice& device) {
  // Without its shader the picture stays as the camera drew it.
  if (!shader_) return;
  TimeX += engine().time().deltaTime;
  if (TimeX > 100) TimeX = 0;
  if (!material_) material_ = std::make_unique<eng::Material>(shader_);
  const int filter = std::max(1, FastFilter);
  const eng::PixelSize screen = device.canvasSize();
  material_->setFloat("_TimeX", TimeX);
  material_->setFloat("_Radius", Radius / static_cast<float>(filter));
  material_->setFloat("_Factor", Factor);
  material_->setVector("_ScreenResolution",
                       {static_cast<float>(screen.width / filter), static_cast<float>(screen.height / filter), 0, 0});
  // The pass works on an image of the screen divided by the filter: at filter 1 it is drawn
  // straight at full size, above that through a smaller one.
  device.resampleCanvas({std::max(1, screen.width / filter), std::max(1, screen.height / filter)});
}

}  // namespace game
