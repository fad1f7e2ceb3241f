/*
 * Declares the HUD component that sits on the page built by buildUIGame. Button presses and game
 * calls come in through the public methods, while finish-warning, prop and advertisement records
 * arrive at the private handlers. Work that spans frames runs in coroutines: the countdown and the
 * delayed level-up each take a cancellation token, so they can be stopped from outside. Widgets
 * are held by handle because their objects can be destroyed separately from this component.
 */
#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "framework/core/behaviour.hpp"
#include "game/shell/events/game_status.hpp"

namespace eng {
class ParticleSystem;
}

namespace eng::ui {
class CanvasGroup;
class Image;
class Label;
class Slider;
}  // namespace eng::ui

namespace fw {
class AssetLoader;
}

namespace game {

class IAudio;
class IEntityManager;
class IRewardAnim;
class IUI;
class IUIGameManager;
class EffFireworks;
class XScaleButton;
struct ADEvent;
struct EPropStausChange;
struct EventGameFinishWarning;

// The game screen over the board: score, level and the destroyed-ball bar, the two prop
// buttons, the pause button and the five-second finish countdown.
class UIGame final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIGame";
  // The full value of the level bar. The template sets the slider's range to 0..30 from it, so a
  // value of 15 fills half the bar.
  static constexpr int kLevelBalls = 30;
  static constexpr const char* kAbsorbTip = "ABSORB ENABLE\nCLICK AGAIN TO CANCEL";
  static constexpr const char* kHammerTip = "HAMMER ENABLE\nCLICK AGAIN TO CANCEL";

  void ShowGameInfo();
  void UpdateLevelInfo();
  void PropAdIcon(EPropType prop);
  void PropTip(EPropType type, bool isOpen);
  void OnBtnPause();
  void OnBtnHammerClick();
  void OnBtnAbsrobClick();
  void StartFinishWarning();
  void StopFinishWarning();
  void ShowPropInfo() {}

  EGameFinishWarningStaus FinishWarningStaus() const { return _finishWarningStaus; }
  // Running is read from the presence of the source, not from a flag, so routine_ must be reset
  // whenever the countdown ends or is stopped.
  bool CountdownRunning() const { return routine_ != nullptr; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void bindParts();
  void onFinishWarning(const EventGameFinishWarning& e);
  void onPropChange(const EPropStausChange& e);
  void onAd(const ADEvent& e);
  void onLevelUp();
  void updateScore();
  void updateProgress();
  void propButtonClick(EPropType prop);
  // Both arguments are taken by value: the coroutine frame keeps its own copies across waits, and
  // the handle shows whether the button still exists afterwards.
  eng::Task<void> askForProp(std::string placement, eng::Handle<eng::GameObject> button);
  eng::Task<void> countdown(eng::CancellationToken token);
  eng::Task<void> levelUpLater(eng::CancellationToken token);
  eng::GameObject* propButton(EPropType prop) const;

  IRewardAnim* _rewardAnim = nullptr;
  IUIGameManager* _uiGameManager = nullptr;
  IEntityManager* _entityManager = nullptr;
  IUI* _ui = nullptr;
  IAudio* _audio = nullptr;

  eng::Handle<eng::ui::Label> m_TxtScore, m_TxtCurLevel, m_TxtNextLevel, m_txtAbsorb, m_txtHammer, m_PreFinishTip;
  eng::Handle<eng::ui::CanvasGroup> tipGroup_;
  eng::Handle<eng::ui::Slider> m_Slider;
  eng::Handle<eng::ParticleSystem> m_LevelUpEffect, go_LevelUpEffect2;
  eng::Handle<EffFireworks> go_Firework;
  eng::Handle<XScaleButton> m_BtnHammer, m_BtnGradeUp, m_PauseButton;
  eng::Handle<eng::GameObject> m_ImgPointAbsorb, m_ImgPointHammer;
  eng::Handle<eng::ui::Image> go_SprAbsorb, go_SprHammer;

  // The countdown's routine, as a cancellation source: present while it runs.
  std::unique_ptr<eng::CancellationSource> routine_;
  eng::Sequence sePropTip, seTxtTip;
  EGameFinishWarningStaus _finishWarningStaus = EGameFinishWarningStaus::ENone;
  // Separate from routine_, so cancelling the countdown leaves work that holds this source's token
  // running.
  eng::CancellationSource life_;
};

}  // namespace game
