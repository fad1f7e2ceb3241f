#pragma once
#include <functional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace eng::ui

namespace game {

// A dark overlay with a hole around one control, a pointing hand and a text bubble: presses pass
// only through the hole, to whatever lies under it. The guide's own button sits above the mask
// (templates place it beside the mask, drawn after it), laid over the hole, so that a press there
// moves the guide on.
class GuideMask final : public eng::ui::Graphic, public eng::ui::RaycastFilter {
 public:
  static GuideMask* Self();

  std::function<void()> clickAction;
  eng::Handle<eng::ui::Image> GuideHand;
  eng::Handle<eng::ui::Button> TargetButton;
  eng::Handle<eng::ui::Label> GuideText;
  eng::Handle<eng::GameObject> GuideInfo;

  void Init();
  void Play(eng::ui::RectTransform& target, const std::string& message, eng::Vec2 textPivot, eng::Vec2 handPivot,
            eng::Vec2 extraSize);
  void Play(eng::ui::RectTransform& target);
  // Lays the target button over a control, for screens whose button sits beside the mask rather
  // than on the control itself.
  void PlaceTargetButtonOver(eng::ui::RectTransform& target);
  void Close();
  void OnButtonClick();
  bool IsPlaying() const { return _isPlaying; }
  eng::Vec2 HoleMin() const { return _targetMin; }
  eng::Vec2 HoleMax() const { return _targetMax; }
  // The corners of a rectangle in the mask's own space; false when the mask is scaled to nothing.
  bool BoundsOf(const eng::ui::RectTransform& rect, eng::Vec2& lo, eng::Vec2& hi) const;

  bool isRaycastLocationValid(eng::Vec2 world) const override;
  void populateMesh(eng::ui::UiMesh& out, const eng::ui::MeshContext& ctx) override;

 protected:
  void awake() override;
  void lateUpdate() override { RefreshView(); }
  void onDestroy() override;
  bool meshUsesColor() const override { return true; }

 private:
  void place(eng::ui::RectTransform& target, eng::Vec2 extraSize, eng::Vec2& local);
  // A bubble that would run off the screen goes to the control's other side, or is pushed back in.
  void keepBubbleOnMask(eng::GameObject& info, eng::Vec2 targetCentre);
  void RefreshView();

  eng::Handle<eng::ui::RectTransform> _target, _targetArea;
  eng::Vec2 _targetMin{}, _targetMax{};
  bool _isPlaying = false;
  std::size_t clickSubscription_ = 0;
};

}  // namespace game
