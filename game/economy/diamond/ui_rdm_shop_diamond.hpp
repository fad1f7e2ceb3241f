#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/ui/x_extra_behavior.hpp"
#include "game/shell/ex/asset_info.hpp"

namespace eng {
class GameObject;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

struct EventShopClick;
struct FXMoney;
class GuideMask;
class PanelMoveComp;
class RolvoEntryShopKinds;
class RolvoScrollShopKinds;
class RolvoScrollShopRedeem;
class XLabel;
class XScaleButton;

// The diamond shop: a strip of gift-card kinds above one page per kind, where diamonds are bought
// with PayPal cash and cashed out for gift cards. Nothing opens it but its name. The board is
// paused and coin flights come here while it is open.
class UIRdmShopDiamond final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmShopDiamond";
  static constexpr const char* kFormatPath = "Assets/Asset/Textures/UIAll/Common/ShopDimondBgs/{0}.png";
  static constexpr int kKindCount = 6;
  static constexpr float kScrollSeconds = 0.3f;
  static constexpr const char* kGuideKinds = "You can choose one of the games you want to redeem";
  static constexpr const char* kGuideCell = "Collect enough diamonds to redeem to your player ID";

  // What a guide step points at.
  enum class GuideRole { Kinds, Cell, Return };

  int CurDataIndex() const { return _curDataIndex; }
  bool Scrolling() const { return _scrolling; }
  // The guide's steps of this visit, in order: only the ones whose target shows.
  const std::vector<GuideRole>& GuideSteps() const { return _guideRoles; }
  int GuideIndex() const { return _guideIndex; }
  std::string BgName() const { return _bgName; }

  void OnPreClick();
  void OnNextClick();
  void SetDefaultIndex(int index);
  void ShowCurrencies();
  void ShowPreButtons();
  void OnShopClick(const EventShopClick& e);
  void OnMoney(const FXMoney& money);
  void OnGuideClick();
  void OnReturnClick();
  void RefreshBtns() {}

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Task<void> defaultView(eng::CancellationToken token);
  eng::Task<void> closeAfterHide(eng::CancellationToken token);
  void ScrollOneItem(bool left, int moveCount);
  // Both lists glide to the page, and the background and buttons follow it.
  void scrollTo(int page, float seconds);
  eng::SpritePtr GetBg(const std::string& name);
  void StartGuide();
  void showGuideStep();
  eng::ui::RectTransform* guideTarget(GuideRole role) const;
  void pulse(XLabel& label);
  eng::GameObject* part(const char* path) const;

  eng::Handle<eng::ui::Image> go_Bg;
  eng::Handle<XScaleButton> go_BtnReturn, go_PreBtn, go_NextBtn;
  eng::Handle<RolvoScrollShopKinds> go_KindScroll;
  eng::Handle<RolvoScrollShopRedeem> go_ContentsScroll;
  eng::Handle<RolvoEntryShopKinds> go_KindsEntry;
  eng::Handle<XLabel> go_LablePP, go_LabelDiamond;
  eng::Handle<GuideMask> go_GuideMask;
  eng::Handle<PanelMoveComp> _panelMove;

  int _curDataIndex = 0;
  bool _scrolling = false;
  std::map<std::string, std::unique_ptr<AssetInfo<eng::ui::Image>>> _assetBgs;
  std::string _bgName;
  std::vector<GuideRole> _guideRoles;
  int _guideIndex = 0;
  bool _guideReturnShown = false;
  eng::TweenRef seq;
  bool paused_ = false;
  bool closing_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
