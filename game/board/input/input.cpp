#include "game/board/input/input.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "framework/core/core.hpp"
#include "game/board/flow/game_controller.hpp"

namespace game {

InputController::InputController(const fw::Args&) {
  // Only the primary pointer is tracked by the engine's input: multi-touch is off by design.
  if (auto* e = eng::Engine::current()) camera_ = eng::Camera::main(*e);
}

eng::Camera* InputController::camera() const {
  // The scene's main camera may be made after this service (a test scene): look again then.
  if (!camera_)
    if (auto* e = eng::Engine::current()) camera_ = eng::Camera::main(*e);
  return camera_.get();
}

void InputController::CardBeginDrag(eng::GameObject* obj) {
  std::string ignored = (obj ? obj->name() : std::string()) + " : CardBeginDrag";
  (void)ignored;
}

void InputController::OnUpdate() {
  auto* engine = eng::Engine::current();
  if (!engine) return;
  auto* input = eng::InputSystem::find(*engine);
  if (!input || !input->pointerDown()) return;
  auto* cam = camera();
  if (!cam) return;
  const eng::Vec2 world = cam->screenToWorld(input->pointerPosition());
  // A press that a screen control took is not a tap on the board.
  if (auto* ui = eng::ui::EventSystem::current(); ui && ui->currentSelectedGameObject()) return;
  auto hit = eng::Physics2D::of(*engine).raycast(world, {0, 0}, 0);
  if (!hit) return;
  fw::Core::main()->container().resolve<IGameController>().AddInputCommand(*hit.collider);
}

}  // namespace game
