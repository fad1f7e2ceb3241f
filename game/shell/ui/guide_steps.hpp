#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace eng

namespace game {

class GuideMask;

// One step of a screen's guide: the bubble's text and where the bubble and the hand stand
// around the step's control.
struct GuideStep {
  const char* text;
  eng::Vec2 textPivot, handPivot;
};

// The rectangle a guide can frame around `target`: none when the control is gone, hidden, or
// lies wholly off the guide's mask (off the screen), for a hole there would leave the player
// nothing to press.
eng::ui::RectTransform* FrameableGuideTarget(const GuideMask& guide, eng::GameObject* target);

// Plays step `step` of a guide over its control (`targets` holds one per step). A step whose
// control cannot be framed is skipped with a log line, `step` moving on past it. Returns false
// when `step` lies outside the table, so that the screen ends the guide as its last step does.
// `prepare`, when given, runs before each step is looked at (a screen that must bring the
// step's control into view first).
bool PlayGuideStep(GuideMask& guide, std::span<const GuideStep> steps,
                   const std::vector<eng::Handle<eng::GameObject>>& targets, int& step,
                   const std::function<void(int)>& prepare = {});

// Starts a guide from its first step: each press on the guide's button moves `step` on by one
// and plays again. `step` belongs to the screen that holds the guide, and so outlives its presses.
void StartGuide(GuideMask* guide, int& step, const std::function<void()>& play);

}  // namespace game
