/*
 * Works out one orthographic size from the canvas during construction and gives it to one of two
 * cameras; later canvas changes are not followed.
 */
#include "game/board/fit/game_fit.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"

namespace game {

GameFitController::GameFitController(const fw::Args& args)
    : camera_(args.getOr<eng::GameObject*>(0, nullptr)), background_(args.getOr<eng::GameObject*>(1, nullptr)) {
  if (auto* c = camera_.get()) mainCamera_ = c->getComponent<eng::Camera>();
  if (auto* bg = background_.get()) backgroundCamera_ = bg->getComponentInChildren<eng::Camera>(true);
  fit();
}

void GameFitController::fit() {
  // Stands in when there is no engine or render system to ask.
  eng::PixelSize screen{kReferenceWidth, kReferenceHeight};
  if (auto* e = eng::Engine::current())
    if (auto* rs = eng::RenderSystem::find(*e)) screen = rs->screen().canvas;
  // Keeps the divisions below from meeting a zero.
  if (screen.width <= 0 || screen.height <= 0) return;
  const float size = FitSize(screen.width, screen.height);
  const float aspect = static_cast<float>(screen.width) / screen.height;
  // A 1080 x 2400 canvas has aspect 0.45, so the main camera gets size 12; exactly 9:16 goes to
  // the background camera with 9.6.
  eng::Camera* target = aspect < kReferenceAspect ? mainCamera_.get() : backgroundCamera_.get();
  if (target) target->setOrthographicSize(size);
}

}  // namespace game
