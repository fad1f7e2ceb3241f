/*
 * Runs a table of guide steps on a GuideMask. StartGuide installs a click action that advances the
 * screen's counter and calls its play function, which is expected to call PlayGuideStep with that
 * counter.
 */
#include "game/shell/ui/guide_steps.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/guide_mask.hpp"

namespace game {

bool PlayGuideStep(GuideMask& guide, std::span<const GuideStep> steps,
                   const std::vector<eng::Handle<eng::GameObject>>& targets, int step) {
  if (step < 0 || step >= static_cast<int>(steps.size())) return false;
  // targets must be at least as long as steps, since only steps is checked.
  auto* target = targets[static_cast<std::size_t>(step)].get();
  // True still means the step exists, so a missing control is not mistaken for the guide's end.
  if (!target) return true;
  auto& rect = eng::ui::rectOf(*target);
  guide.PlaceTargetButtonOver(rect);
  const auto& s = steps[static_cast<std::size_t>(step)];
  guide.Play(rect, s.text, s.textPivot, s.handPivot, {0, 0});
  return true;
}

void StartGuide(GuideMask* guide, int& step, const std::function<void()>& play) {
  if (guide) {
    guide->clickAction = [&step, play] {
      ++step;
      play();
    };
    // Init closes the mask, so it must come before the first play.
    guide->Init();
  }
  step = 0;
  play();
}

}  // namespace game
