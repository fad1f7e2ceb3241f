#pragma once
#include <string>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

struct ADEvent;
class GuideMask;
class IAD;
class IAudio;
class IFX;
class ILotto;
class IUI;
class LottoEntityExecute;
class LottoGroup;
class LottoPhysic;
class Marquee;
class XLabel;
class XScaleButton;
class YourGroup;

// The lottery's main screen: balances, the winner marquee, the countdown to the next draw or the
// drum replaying a settled one, the selected group and the pop-up list of groups, and BET, RAISE,
// past draws and rules. The board is paused while it exists.
class UIRdmLotto final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmLotto";
  static constexpr float kBetCost = 2.0f;
  static constexpr float kPopupHidden = -815;
  static constexpr float kPopupShown = -30;

  // Opens the screen unless it is open already (a double tap opens one).
  static bool Open(IUI& ui);

  void ShowRollAndTick();
  void ShowLottos();
  void RefreshBetButton();
  void OnLottoClick(int index);
  void OnSelectGroupClick();
  void OnFillingClick();
  void OnAdHandler(const ADEvent& e);
  void ShowTutorial(int step);
  bool Replaying() const { return replaying_; }
  bool BetEnabled() const;
  int guideStep() const { return guideStep_; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  eng::Task<void> Roll();
  eng::Task<void> RollOver();
  eng::Task<void> PlayRollAudio(eng::CancellationToken token);
  eng::Task<void> ShoeTipBall(int index, int number);
  void RefreshBalances();
  void HideResultSlots();
  void SetButtonsInteractable(bool on);
  void MovePopup(bool up);
  // Puts the pop-up list up or down at once, with the arrow that moves it back.
  void PlacePopup(bool up);
  void PlayGuide();
  void OpenPick(bool withPaidFlag);
  void endOnce();

  LottoEntityExecute* lotto_ = nullptr;
  ILotto* service_ = nullptr;
  IUI* ui_ = nullptr;
  IAD* ad_ = nullptr;
  IFX* fx_ = nullptr;
  IAudio* audio_ = nullptr;
  eng::Handle<XLabel> amazon_, paypal_;
  eng::Handle<eng::ui::Label> countdown_;
  eng::Handle<XScaleButton> btnReturn_, btnPastDraw_, btnBet_, btnRaise_, btnRules_, btnUp_, btnDown_;
  std::vector<eng::Handle<LottoGroup>> rows_;
  eng::Handle<eng::GameObject> popup_;
  eng::Handle<YourGroup> yourGroup_;
  eng::Handle<LottoPhysic> drum_;
  eng::Handle<Marquee> marquee_;
  eng::Handle<eng::GameObject> adIcon_, betFree_, resultRow_, yourNumbersFrame_, groupFrame_, dailyTitle_, drawingLabel_;
  eng::Handle<GuideMask> guide_;
  std::vector<eng::Handle<eng::GameObject>> guideTargets_;
  int guideStep_ = 0;
  bool replaying_ = false;
  bool rollSound_ = false;
  bool ended_ = false;
  eng::CancellationSource life_;
  eng::Subscription tick_;
};

}  // namespace game
