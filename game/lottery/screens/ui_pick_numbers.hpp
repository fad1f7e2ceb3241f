/*
 * Declares the number-picking screen, whose state is one group under construction plus flags that
 * govern payment, submission and resuming. The click handlers are public and change group_, while
 * the const accessors expose the result without letting callers alter it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class GuideMask;
class IAD;
class IAudio;
class IFX;
class IUI;
class LottoBall;
class XScaleButton;
class YourGroup;

// Making one number group: five normal numbers of 0..59 and a lucky number of 0..29, by hand or
// by a quick pick, then submitted as a new group of the lottery record.
class UIPickNumbers final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIPickNumbers";
  // Horizontal position of the ball area when the lucky page shows; the normal page is at 0.
  static constexpr float kLuckyX = -1080;

  void OnNormalLottoClick(int n);
  void OnColorLottoClick(int n);
  void OnSelectedColorClick(int n);
  void OnSelectedNormalClick(int n);
  void OnQuickClick();
  void OnCloseClick();
  void RandomNumber();
  void RefreshBalls();
  bool ready() const { return ready_; }
  bool advertised() const { return advertised_; }
  const UserLotto& group() const { return group_; }
  int guideStep() const { return guideStep_; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  void PickText();
  void Slide(float x, const char* pickText);
  void Submit();
  void PlayGuide();

  // The group being built, with -1 for each number not chosen yet. Submit copies it into the
  // record.
  UserLotto group_;
  int groupIndex_ = 0;
  // These service pointers are looked up in awake, not owned, and may be null, so each use is
  // guarded.
  LottoEntityExecute* lotto_ = nullptr;
  IUI* ui_ = nullptr;
  IAD* ad_ = nullptr;
  IFX* fx_ = nullptr;
  IAudio* audio_ = nullptr;
  bool ready_ = false;
  // False only when the opener passes an explicit false; Submit then settles the payment.
  bool advertised_ = true;
  bool submitted_ = false;
  bool resumed_ = false;
  int guideStep_ = 0;
  eng::Handle<XScaleButton> btnClose_, btnQuick_, btnInfo_, btnPastDraw_;
  eng::Handle<eng::ui::Label> quickText_, pickText_, dateText_;
  eng::Handle<eng::GameObject> centre_;
  // Indexed by ball number, with null handles kept for balls not found.
  std::vector<eng::Handle<LottoBall>> normals_, colors_;
  eng::Handle<YourGroup> yourGroup_;
  eng::Handle<GuideMask> guide_;
  std::vector<eng::Handle<eng::GameObject>> guideTargets_;
};

}  // namespace game
