#pragma once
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

}  // namespace game
