#pragma once
#include <functional>
#include <span>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
}

namespace game {

class GuideMask;

// One step of a screen's guide: the bubble's text and where the bubble and the hand stand
// around the step's control.
struct GuideStep {
  const char* text;
  eng::Vec2 textPivot, handPivot;
};

// Plays step `step` of a guide over its control (`targets` holds one per step). Returns false
// when `step` lies outside the table, so that the screen can handle the step after the last; a
// step whose control is gone shows nothing.
bool PlayGuideStep(GuideMask& guide, std::span<const GuideStep> steps,
                   const std::vector<eng::Handle<eng::GameObject>>& targets, int step);

// Starts a guide from its first step: each press on the guide's button moves `step` on by one
// and plays again. `step` belongs to the screen that holds the guide, and so outlives its presses.
void StartGuide(GuideMask* guide, int& step, const std::function<void()>& play);

}  // namespace game
