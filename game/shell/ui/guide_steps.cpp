/*
 * Runs a table of guide steps on a GuideMask. StartGuide links the button to the caller's step
 * counter and play callback, which is expected to call PlayGuideStep; that picks the next step
 * whose control FrameableGuideTarget accepts.
 */
#include "game/shell/ui/guide_steps.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/guide_mask.hpp"

namespace game {

eng::ui::RectTransform* FrameableGuideTarget(const GuideMask& guide, eng::GameObject* target) {
  if (!target || target->isBeingDestroyed() || !target->activeInHierarchy()) return nullptr;
  auto* rect = target->getComponent<eng::ui::RectTransform>();
  if (!rect) return nullptr;
  const auto area = guide.rectTransform().rect();
  eng::Vec2 lo{}, hi{};
  if (!guide.BoundsOf(*rect, lo, hi)) return nullptr;
  // Strict comparisons: a control that merely touches the mask's edge does not count as visible.
  const bool overlaps = lo.x < area.x + area.w && hi.x > area.x && lo.y < area.y + area.h && hi.y > area.y;
  return overlaps ? rect : nullptr;
}

bool PlayGuideStep(GuideMask& guide, std::span<const GuideStep> steps,
                   const std::vector<eng::Handle<eng::GameObject>>& targets, int& step,
                   const std::function<void(int)>& prepare) {
  for (; step >= 0 && step < static_cast<int>(steps.size()); ++step) {
    // Runs before the control is checked, as it may be what makes it visible.
    if (prepare) prepare(step);
    const auto i = static_cast<std::size_t>(step);
    auto* rect = FrameableGuideTarget(guide, i < targets.size() ? targets[i].get() : nullptr);
    if (!rect) {
      const auto* owner = guide.transform().parent();
      eng::Log::warning("guide of {}: step {} has no control on screen, skipped",
                        owner ? owner->gameObject().name() : guide.gameObject().name(), step);
      continue;
    }
    guide.PlaceTargetButtonOver(*rect);
    const auto& s = steps[i];
    guide.Play(*rect, s.text, s.textPivot, s.handPivot, {0, 0});
    // step stays on the step shown, so the next press adds one from there.
    return true;
  }
  return false;
}

void StartGuide(GuideMask* guide, int& step, const std::function<void()>& play) {
  if (guide) {
    // Holds step by reference but its own copy of play.
    guide->clickAction = [&step, play] {
      ++step;
      play();
    };
    guide->Init();
  }
  step = 0;
  play();
}

}  // namespace game
