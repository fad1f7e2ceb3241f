#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

class XScaleButton;

enum class EBoxState { EResetToInit = 0, EPreview = 1, EToDefault = 2, EHasClick = 3 };

// One gift box of the fly-gift screen: its amount under the open face, the covered face, and the
// advertisement mark that says a video opens it.
class ItemFlyGiftBox final : public eng::Component {
 public:
  static constexpr float kFlipSeconds = 0.4f;
  // What a box whose offer the rules refused shows: there is nothing in it.
  static constexpr const char* kEmptyText = "EMPTY";

  eng::Handle<eng::ui::Label> TxtNumber;
  eng::Handle<eng::ui::Image> ImgIcon;
  eng::Handle<XScaleButton> BtnItem;
  eng::Handle<eng::GameObject> Sel, UnSel, ad;

  std::string AdId;    // its cash event, also the advertisement placement
  std::string UnitId;  // the offer the cash-event service remembers for it; empty when refused
  EBoxState State = EBoxState::EResetToInit;

  void Init(const std::string& amount, const std::string& adId, std::function<void(ItemFlyGiftBox&)> onClick);
  void SetState(EBoxState state);
  // The flip face down of the preview: the box narrows to nothing, turns its covered face up and
  // widens again (two stages of kFlipSeconds).
  void FlipToDefault();
  void ShowAdMark();
  bool Refused() const { return UnitId.empty(); }
  bool Opened() const { return State == EBoxState::EHasClick; }

 protected:
  // Parts are set after the component is made, so the press is bound when it starts.
  void start() override;

 private:
  void faces(bool open);
  std::function<void(ItemFlyGiftBox&)> onClick_;
};

}  // namespace game
