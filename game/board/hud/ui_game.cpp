/*
 * Drives the in-game screen: it binds widgets by path, listens to game events and redraws score,
 * level progress and prop badges from the entity manager's record. Button taps go out again as
 * status events, prop tips or advertisement requests. The finish countdown is a coroutine steered
 * by _finishWarningStaus, and it requests ToFail when it runs out. Subscriptions and waits share
 * the token of life_, which onDestroy() cancels.
 */
#include "game/board/hud/ui_game.hpp"

#include "game/economy/app/app_manager.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "framework/core/core.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/board/screens/ui_pause.hpp"
#include "game/board/effect/eff_fireworks.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {
// The same names go out with the request and are compared with UnitID in onAd(), which is how an
// advertisement finds its prop.
constexpr const char* kAdAbsorb = "AD_PropAbsorb";
constexpr const char* kAdHammer = "AD_PropHammer";

// Gives null for a missing path or component, so the screen works with parts left out as long as
// each use tests its pointer.
template <class T>
T* part(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}
eng::GameObject* partObject(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void UIGame::bindParts() {
  auto& r = transform();
  m_TxtScore = part<eng::ui::Label>(r, "Top/ScoreBox/TxtScore");
  m_TxtCurLevel = part<eng::ui::Label>(r, "Top/Level/CurLevel/TxtCurLevel");
  m_TxtNextLevel = part<eng::ui::Label>(r, "Top/Level/NextLevel/TxtNextLevel");
  m_Slider = part<eng::ui::Slider>(r, "Top/Level/Slider");
  m_PauseButton = part<XScaleButton>(r, "Top/BtnPause");
  m_BtnHammer = part<XScaleButton>(r, "Top/BtnHammer");
  m_BtnGradeUp = part<XScaleButton>(r, "Top/BtnAbsorb");
  m_txtHammer = part<eng::ui::Label>(r, "Top/BtnHammer/point/TxtNum");
  m_txtAbsorb = part<eng::ui::Label>(r, "Top/BtnAbsorb/point/TxtNum");
  m_ImgPointHammer = partObject(r, "Top/BtnHammer/point");
  m_ImgPointAbsorb = partObject(r, "Top/BtnAbsorb/point");
  go_SprHammer = part<eng::ui::Image>(r, "Top/BtnHammer/icon");
  go_SprAbsorb = part<eng::ui::Image>(r, "Top/BtnAbsorb/icon");
  m_PreFinishTip = part<eng::ui::Label>(r, "PreFinishTip/TxtTip");
  tipGroup_ = part<eng::ui::CanvasGroup>(r, "PreFinishTip");
  m_LevelUpEffect = part<eng::ParticleSystem>(r, "Effects/LevelUp/Halo");
  go_LevelUpEffect2 = part<eng::ParticleSystem>(r, "Effects/LevelUp2/Stars");
  go_Firework = part<EffFireworks>(r, "Effects/Firework");
}

void UIGame::awake() {
  // Must come first: the click handlers below are attached to the buttons found here.
  bindParts();
  if (auto* b = m_PauseButton.get()) b->OnClick().add([this] { OnBtnPause(); });
  if (auto* b = m_BtnHammer.get()) b->OnClick().add([this] { OnBtnHammerClick(); });
  if (auto* b = m_BtnGradeUp.get()) b->OnClick().add([this] { OnBtnAbsrobClick(); });

  auto token = life_.token();
  KorvexEx::Register<EventGameFinishWarning>([this](const EventGameFinishWarning& e) { onFinishWarning(e); }, token);
  KorvexEx::RegisterEmpty<EScoreChange>([this] { updateScore(); }, token);
  KorvexEx::RegisterEmpty<EDesBallCountChange>([this] { updateProgress(); }, token);
  KorvexEx::RegisterEmpty<ELevelUp>([this] { onLevelUp(); }, token);
  KorvexEx::RegisterEmpty<EventBoom2048>(
      [this] {
        if (auto* f = go_Firework.get()) f->Play();
      },
      token);
  // Waits for the event sent after the status change, when the controller has already cleared the
  // score that ShowGameInfo() reads.
  KorvexEx::Register<EventGameStateAfter>(
      [this](const EventGameStateAfter& e) {
        if (e.GameStatus == EGameStatus::ToNormalStart || e.GameStatus == EGameStatus::ToRestart) ShowGameInfo();
      },
      token);
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { onAd(e); }, token);
  KorvexEx::Register<EPropStausChange>([this](const EPropStausChange& e) { onPropChange(e); }, token);

  // A service that is not registered leaves a null pointer, and the methods below test for it.
  auto& c = fw::Core::main()->container();
  _rewardAnim = c.tryResolve<IRewardAnim>();
  _uiGameManager = c.tryResolve<IUIGameManager>();
  _entityManager = c.tryResolve<IEntityManager>();
  _ui = c.tryResolve<IUI>();
  _audio = c.tryResolve<IAudio>();

  // Needs both the bound parts and the entity manager, so it comes after them.
  PropAdIcon(EPropType::EBallAbsorb);
  PropAdIcon(EPropType::EHammer);
}

void UIGame::start() {
  ShowGameInfo();
  // The coordinator comes to life at its first use, which is the reward bar's fly-gift timer on
  // this screen; until the bar is here the screen itself makes that first use.
  AppManager::Ins();
}

// Cancels the waits and kills both tweens, so that none of them acts on the screen's parts
// afterwards.
void UIGame::onDestroy() {
  life_.cancel();
  if (routine_) routine_->cancel();
  routine_.reset();
  sePropTip.kill();
  seTxtTip.kill();
}

// ------------------------------------------------------------------ displays

void UIGame::ShowGameInfo() {
  // Has to run before the tip is hidden, because StopFinishWarning() returns early when the tip is
  // inactive and would leave the countdown running.
  StopFinishWarning();
  if (auto* t = m_PreFinishTip.get()) t->gameObject().parent()->setActive(false);
  // The maximum is set before updateProgress() gives the slider a value on that scale.
  if (auto* s = m_Slider.get()) s->setMaxValue(kLevelBalls);
  UpdateLevelInfo();
  updateScore();
  updateProgress();
}

void UIGame::UpdateLevelInfo() {
  if (!_entityManager) return;
  const auto level = _entityManager->GameEntityExcute().GameLevel();
  if (auto* t = m_TxtCurLevel.get()) t->setText(std::to_string(level));
  if (auto* t = m_TxtNextLevel.get()) t->setText(std::to_string(level + 1));
}

void UIGame::updateScore() {
  if (!_entityManager) return;
  if (auto* t = m_TxtScore.get()) t->setText(std::to_string(_entityManager->GameEntityExcute().Score()));
}

void UIGame::updateProgress() {
  if (!_entityManager) return;
  auto& g = _entityManager->GameEntityExcute();
  // The slider shows balls done within the level. If the next level is reached at 250 destroyed
  // balls and 230 are done, 20 remain and the value is kLevelBalls - 20.
  if (auto* s = m_Slider.get()) s->setValue(static_cast<float>(kLevelBalls - (g.NextLevelDesBall() - g.DesBall())));
}

// EBallAbsorb maps to the grade-up button; any other prop value falls to the hammer.
eng::GameObject* UIGame::propButton(EPropType prop) const {
  auto* b = prop == EPropType::EBallAbsorb ? m_BtnGradeUp.get() : m_BtnHammer.get();
  return b ? &b->gameObject() : nullptr;
}

// Shows either the "ad" child or the count badge: at 0 the advertisement icon is on and the badge
// off, at 2 the badge is on and reads "2". The text is not updated at 0, since the badge is hidden
// then.
void UIGame::PropAdIcon(EPropType prop) {
  if (!_entityManager) return;
  auto& g = _entityManager->GameEntityExcute();
  const bool absorb = prop == EPropType::EBallAbsorb;
  const int count = absorb ? g.PropAbsrobCount() : g.PropHammerCount();
  auto* button = propButton(prop);
  auto* badge = absorb ? m_ImgPointAbsorb.get() : m_ImgPointHammer.get();
  eng::Transform* ad = button ? button->transform().find("ad") : nullptr;
  if (ad) ad->gameObject().setActive(count <= 0);
  if (badge) badge->setActive(count > 0);
  if (count > 0)
    if (auto* t = (absorb ? m_txtAbsorb : m_txtHammer).get()) t->setText(std::to_string(count));
}

void UIGame::onLevelUp() {
  if (_audio) GameEx::SimplePlaySound_Mp3(*_audio, "level_up");
  if (auto* e = go_LevelUpEffect2.get()) e->play();
  levelUpLater(life_.token()).forget("level up");
}

// Waits 300 ms of game time, so the sound and the first effect start before the level numbers
// change and the second effect plays.
eng::Task<void> UIGame::levelUpLater(eng::CancellationToken token) {
  co_await eng::delayMs(300, eng::TimeBase::Game, token);
  UpdateLevelInfo();
  if (auto* e = m_LevelUpEffect.get()) e->play(true);
}

// ------------------------------------------------------------------ buttons

void UIGame::OnBtnPause() {
  // The game is paused before the pause screen opens, so the board does not play on behind it.
  KorvexEx::Call(EventGameStausChange(EGameStatus::Pause));
  if (_ui) _ui->OpenUI<UIPause>();
}

void UIGame::OnBtnAbsrobClick() { propButtonClick(EPropType::EBallAbsorb); }
void UIGame::OnBtnHammerClick() { propButtonClick(EPropType::EHammer); }

void UIGame::propButtonClick(EPropType prop) {
  // Holds the countdown before anything else, so the player does not lose seconds while choosing a
  // prop or watching an advertisement.
  _finishWarningStaus = EGameFinishWarningStaus::EPause;
  if (!_entityManager || !_uiGameManager) return;
  auto& g = _entityManager->GameEntityExcute();
  const bool absorb = prop == EPropType::EBallAbsorb;
  const int count = absorb ? g.PropAbsrobCount() : g.PropHammerCount();
  if (count <= 0) {
    auto* button = propButton(prop);
    if (!button) return;
    // Disabled until onAd() or askForProp() enables it again, so that repeated taps do not start
    // several requests.
    CompEx::SetEnable(*button, false);
    askForProp(absorb ? kAdAbsorb : kAdHammer, eng::Handle<eng::GameObject>(button)).forget("prop advertisement");
    return;
  }
  // Works as a toggle: tapping the button of a prop whose tip is already showing closes the tip.
  PropTip(prop, !_uiGameManager->PropTipIsShowingByType(prop));
}

// A request that finds no advertisement gets no advertisement event either: the button comes
// back by itself as soon as one is ready, so the player is not left without the prop's offer.
eng::Task<void> UIGame::askForProp(std::string placement, eng::Handle<eng::GameObject> button) {
  // The button is passed as a handle, since it may be gone by the time the waits below end.
  auto* core = fw::Core::main();
  IAD* ad = core ? core->container().tryResolve<IAD>() : nullptr;
  if (!ad) {
    if (auto* b = button.get()) CompEx::SetEnable(*b, true);
    co_return;
  }
  auto token = life_.token();
  const bool shown = co_await ad->ShowRewardAd(placement, false);
  // When an advertisement was shown, onAd() enables the button; when the screen is closing,
  // nothing is left to enable.
  if (shown || token.isCancelled()) co_return;
  auto ready = [ad] { return ad->IsRewardReady(); };
  co_await eng::waitUntil(ready, token);
  if (auto* b = button.get()) CompEx::SetEnable(*b, true);
}

// Events of other placements are ignored. For these two, GIVEN adds one prop, and the button is
// enabled again whatever the status.
void UIGame::onAd(const ADEvent& e) {
  const bool absorb = e.UnitID == kAdAbsorb;
  if (!absorb && e.UnitID != kAdHammer) return;
  if (e.Status == ADStatus::GIVEN && _entityManager) {
    auto& g = _entityManager->GameEntityExcute();
    if (absorb)
      g.ChangePropAbsorbCount(1, true);
    else
      g.ChangePropHammerCount(1, true);
  }
  if (auto* b = propButton(absorb ? EPropType::EBallAbsorb : EPropType::EHammer)) CompEx::SetEnable(*b, true);
}

// Passes the state to the UI manager, then sends the tip message. Opening with ENone sends no
// message, while closing sends EStop for any type.
void UIGame::PropTip(EPropType type, bool isOpen) {
  if (_uiGameManager) _uiGameManager->OpenPropTip(type, isOpen);
  if (isOpen && type != EPropType::ENone) {
    EventTipMessage tip(type == EPropType::EBallAbsorb ? kAbsorbTip : kHammerTip);
    tip.TipStaus = EventTipMessage::Staus::EStart;
    KorvexEx::Call(tip);
  }
  if (!isOpen) {
    EventTipMessage tip;
    tip.TipStaus = EventTipMessage::Staus::EStop;
    KorvexEx::Call(tip);
  }
}

void UIGame::onPropChange(const EPropStausChange& e) {
  // With IsShowTip false the tip is closed, whatever IsOpen says.
  PropTip(e.PropType, e.IsShowTip ? e.IsOpen : false);
  // A count of zero or less has nothing to fly to the button, so the badge is refreshed at once.
  if (e.Count <= 0) {
    PropAdIcon(e.PropType);
    return;
  }
  auto* button = propButton(e.PropType);
  auto* picture = (e.PropType == EPropType::EBallAbsorb ? go_SprAbsorb : go_SprHammer).get();
  if (!_rewardAnim || !button) {
    PropAdIcon(e.PropType);
    return;
  }
  // Shared by pointer so that copies of the callback see the same flag; just the first call
  // refreshes the badge, even if several arrive.
  auto first = std::make_shared<bool>(true);
  auto token = life_.token();
  const EPropType prop = e.PropType;
  _rewardAnim->PlayAnimBySpr({0, 0, 0}, button->transform().position(), e.Count,
                             picture ? picture->sprite() : eng::SpritePtr{}, 80, [this, first, token, prop](int) {
                               // The token is tested because the animation may finish after the
                               // screen is destroyed, when this must not be used.
                               if (!*first || token.isCancelled()) return;
                               *first = false;
                               PropAdIcon(prop);
                             });
}

// ------------------------------------------------------------------ the finish countdown

void UIGame::onFinishWarning(const EventGameFinishWarning& e) {
  switch (e.Staus) {
    case EGameFinishWarningStaus::ERunnning:
      StartFinishWarning();
      break;
    case EGameFinishWarningStaus::EPause:
      _finishWarningStaus = EGameFinishWarningStaus::EPause;
      break;
    case EGameFinishWarningStaus::EStop:
      StopFinishWarning();
      break;
    case EGameFinishWarningStaus::ENone:
      break;
  }
}

// Also resumes a paused countdown: if a routine exists, setting the status is enough and the
// remaining seconds are kept, not started again from 5.
void UIGame::StartFinishWarning() {
  _finishWarningStaus = EGameFinishWarningStaus::ERunnning;
  if (routine_) return;
  routine_ = std::make_unique<eng::CancellationSource>();
  countdown(routine_->token()).forget("finish countdown");
}

void UIGame::StopFinishWarning() {
  auto* text = m_PreFinishTip.get();
  eng::GameObject* tip = text ? text->gameObject().parent() : nullptr;
  // A visible tip is taken as the sign of a countdown, so repeated stops do nothing.
  if (!tip || !tip->activeSelf()) return;
  _finishWarningStaus = EGameFinishWarningStaus::ENone;
  if (routine_) routine_->cancel();
  tip->setActive(false);
  sePropTip.kill();
  seTxtTip.kill();
  // Must be emptied, because StartFinishWarning() starts a new countdown just when no routine is
  // held.
  routine_.reset();
}

// Counts five running seconds: 5, 4, 3, 2 and 1 are shown for a second each, and at 0 the game is
// asked to fail. The token comes by value and stays valid when StopFinishWarning() drops its
// source.
eng::Task<void> UIGame::countdown(eng::CancellationToken token) {
  auto* hammer = m_BtnHammer.get();
  auto* absorb = m_BtnGradeUp.get();
  if (hammer && absorb) {
    eng::Handle<eng::GameObject> h(&hammer->gameObject()), a(&absorb->gameObject());
    sePropTip = eng::tween::sequence();
    sePropTip.append(eng::tween::scale(hammer->transform(), 1.1f, 1.0f));
    sePropTip.join(eng::tween::scale(absorb->transform(), 1.1f, 1.0f));
    // Loops without end, so the pulse stops just when the sequence is killed.
    sePropTip.setLoops(-1, eng::LoopType::Yoyo);
    // A kill can come in the middle of a pulse, so both buttons are set back to normal size;
    // handles are used because they may be gone by then.
    sePropTip.onKill([h, a] {
      if (auto* o = h.get()) o->transform().setLocalScale(eng::Vec3::one());
      if (auto* o = a.get()) o->transform().setLocalScale(eng::Vec3::one());
    });
    sePropTip.linkTo(gameObject());
  }
  int n = 5;
  auto* text = m_PreFinishTip.get();
  eng::GameObject* tip = text ? text->gameObject().parent() : nullptr;
  if (tip) tip->setActive(true);
  while (true) {
    if (n <= 0) {
      KorvexEx::Call(EventGameStausChange(EGameStatus::ToFail));
      // Ends this very routine: it clears routine_ and hides the tip, so a later warning can start
      // afresh from 5.
      StopFinishWarning();
      co_return;
    }
    if (_finishWarningStaus == EGameFinishWarningStaus::ERunnning) {
      if (_audio) GameEx::SimplePlaySound_Mp3(*_audio, "gamefinish_warning");
      if (tip && text) {
        tip->transform().setLocalScale({0, 0, 1});
        // The previous second's fade left the group transparent, so it is made opaque before the
        // new number appears.
        if (auto* g = tipGroup_.get()) g->setAlpha(1);
        text->setText(std::to_string(n));
        // Kills the sequence of the previous second, so two of them do not pull at the same scale
        // and alpha.
        seTxtTip.kill();
        seTxtTip = eng::tween::sequence();
        // Growing takes 0.3 s, holding 0.5 s and fading 0.2 s, which together fill the one-second
        // wait below.
        seTxtTip.append(eng::tween::scale(tip->transform(), 1.0f, 0.3f).setEase(eng::Ease::OutElastic));
        seTxtTip.appendInterval(0.5f);
        if (auto* g = tipGroup_.get()) seTxtTip.append(eng::tween::fade(*g, 0.0f, 0.2f));
        seTxtTip.linkTo(*tip);
      }
      co_await eng::delay(1.0, eng::TimeBase::Game, token);
      --n;
    } else {
      // While paused, n stays as it is and the status is looked at once a second, so a resumed
      // countdown can take up to a second to show its number again.
      co_await eng::delay(1.0, eng::TimeBase::Game, token);
    }
  }
}

}  // namespace game
