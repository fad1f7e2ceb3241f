#pragma once
// A player's tap on a guide: in the middle of the hole the guide shows, wherever its own button
// is. A hole off the screen cannot be tapped.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "tests/support/game_harness.hpp"

namespace guide_testing {

// Why the hole of a showing guide cannot be tapped, or empty when it can; then taps it (the
// frames that carry the tap through are the caller's).
inline std::string tapHole(testing_support::GameHarness& h, game::GuideMask& mask) {
  auto* area = mask.transform().find("TargetArea");
  auto* input = eng::InputSystem::find(h.engine());
  auto* canvas = eng::ui::Canvas::of(mask.gameObject());
  auto* events = eng::ui::EventSystem::current();
  if (!area || !input || !canvas || !events) return "no hole, input or canvas";
  canvas->refresh();
  const eng::Vec2 point = canvas->worldToCanvasPoint(eng::ui::rectOf(area->gameObject()).worldCenter());
  const auto& g = input->geometry();
  if (point.x < 0 || point.y < 0 || point.x >= static_cast<float>(g.canvasWidth) || point.y >= static_cast<float>(g.canvasHeight))
    return "the hole lies off the screen " + std::to_string(point.x) + "," + std::to_string(point.y);
  auto* hit = events->raycast(point);
  auto* button = mask.TargetButton.get();
  if (!button || !hit || !hit->transform().isChildOf(button->transform())) return "the hole does not take the tap " + (hit ? hit->name() : std::string("-"));
  input->tap(g.canvasToScreen(point));
  return {};
}

}  // namespace guide_testing
