#pragma once
#include <memory>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

class EffDollarFire;
struct EventMaskSwitch;
struct EventTipMessage;
struct EventToUIActiveLoading;
struct FXMoney;

// The layer over every screen for the whole game scene: toasts, the loading mask (which pauses
// the board while it shows), the dollar blast on a cash gain and a full-screen colour fade.
class UIHighLayer final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIHighLayer";

  void OnTip(const EventTipMessage& e);
  void OnLoading(const EventToUIActiveLoading& e);
  void OnGain(const FXMoney& e);
  void OnMaskSwitch(const EventMaskSwitch& e);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  eng::Handle<eng::ui::Image> go_Mask, go_Image;
  eng::Handle<eng::ui::CanvasGroup> toastGroup_;
  eng::Handle<eng::ui::Label> go_TxtTip;
  eng::Handle<eng::GameObject> go_LoadingMask;
  eng::Handle<EffDollarFire> go_EffectDollarBlast;
  eng::Tween _tween;
  eng::Sequence _seTip;
  std::unique_ptr<eng::CancellationSource> handlers_;
};

}  // namespace game
