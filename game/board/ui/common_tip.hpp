#pragma once
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

namespace eng::ui {
class Label;
class RectTransform;
}  // namespace eng::ui

namespace game {

struct EventTipMessage;

// Tips as frames that slide in from above: a frame that leaves by itself for ordinary tips, and a
// frame that stays while a prop aim is on.
class CommonTip final : public eng::Component {
 public:
  eng::Handle<eng::ui::RectTransform> m_TargetPos;
  eng::Handle<eng::GameObject> m_FrameCommon, m_FrameProp;
  eng::Handle<eng::ui::Label> m_TxtInfoCommon, m_TxtInfoProp;
  float InitY = 0;

  void OnTip(const EventTipMessage& e);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Sequence _tipTween;
  eng::Tween _propTween;
  eng::CancellationSource life_;
};

}  // namespace game
