/*
 * Holds the game in pause while the panel is open and turns its buttons into settings changes or
 * status requests. awake stores the button handles and services, and start requests the pause and
 * shows the saved settings on the three switches. A switch flips its setting, reads it back and
 * updates its pictures. Restart, continue and home each pair a status request with closing the
 * panel, and the order of the two differs between them.
 */
#include "game/board/screens/ui_pause.hpp"

#include "engine/core/game_object.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {
using screen_parts::part;
void request(EGameStatus s) { KorvexEx::Call(EventGameStausChange(s)); }
}  // namespace

// Handles and service pointers may stay null here: a missing button gets no handler, and the later
// methods check the services before using them.
void UIPause::awake() {
  auto& r = transform();
  go_BtnSound = part<XScaleButton>(r, "Panel/BtnSound");
  go_BtnMusic = part<XScaleButton>(r, "Panel/BtnMusic");
  go_BtnVibarate = part<XScaleButton>(r, "Panel/BtnVibrate");
  go_BtnRestart = part<XScaleButton>(r, "Panel/BtnRestart");
  go_BtnClose = part<XScaleButton>(r, "Panel/BtnContinue");
  go_BtnHome = part<XScaleButton>(r, "Panel/BtnHome");
  if (auto* b = go_BtnSound.get()) b->OnClick().add([this] { OnBtnSound(); });
  if (auto* b = go_BtnMusic.get()) b->OnClick().add([this] { OnBtnMusic(); });
  if (auto* b = go_BtnRestart.get()) b->OnClick().add([this] { OnBtnRestart(); });
  if (auto* b = go_BtnClose.get()) b->OnClick().add([this] { OnBtnContinue(); });
  if (auto* b = go_BtnVibarate.get()) b->OnClick().add([this] { OnBtnVibrate(); });
  // The template carries a home button: the way back to the home screen during a game.
  if (auto* b = go_BtnHome.get()) b->OnClick().add([this] { OnBtnHome(); });
  auto& c = fw::Core::main()->container();
  _ui = c.tryResolve<IUI>();
  _audio = c.tryResolve<IAudio>();
  _extra = c.tryResolve<IExtraData>();
}

void UIPause::start() {
  request(EGameStatus::Pause);
  // The pause is already requested at this point; without settings the switches keep the
  // template's "on" look.
  if (!_extra) return;
  SwitchState(go_BtnSound.get(), _extra->CanSound());
  SwitchState(go_BtnVibarate.get(), _extra->CanVibration());
  SwitchState(go_BtnMusic.get(), _extra->CanMusic());
}

// The fallback for a panel destroyed without a close message; after one, resumeOnce has already
// run and does nothing.
void UIPause::onDestroy() { resumeOnce(); }

void UIPause::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") resumeOnce();
}

void UIPause::resumeOnce() {
  if (resumed_) return;
  resumed_ = true;
  request(EGameStatus::ToResume);
}

// Shows exactly one of the two pictures, and accepts a null button so that callers can pass a
// handle's content unchecked.
void UIPause::SwitchState(XScaleButton* button, bool on) {
  if (!button) return;
  auto& t = button->transform();
  if (auto* i = t.find("iconOn")) i->gameObject().setActive(on);
  if (auto* i = t.find("iconOff")) i->gameObject().setActive(!on);
}

void UIPause::close() {
  if (_ui) _ui->CloseUI<UIPause>();
}

void UIPause::OnBtnSound() {
  if (!_extra) return;
  _extra->SwitchSound();
  // Reads the setting back instead of assuming the flip, so the picture shows what the service
  // holds.
  SwitchState(go_BtnSound.get(), _extra->CanSound());
}

void UIPause::OnBtnVibrate() {
  if (!_extra) return;
  _extra->SwitchVibration();
  SwitchState(go_BtnVibarate.get(), _extra->CanVibration());
}

// Goes further than the other two switches, since music may be playing: off pauses it, on
// continues it. If there is nothing to unpause, the track is started, for example when the music
// was off from the beginning.
void UIPause::OnBtnMusic() {
  if (!_extra) return;
  _extra->SwitchMusic();
  const bool on = _extra->CanMusic();
  SwitchState(go_BtnMusic.get(), on);
  if (!_audio) return;
  if (!on)
    _audio->PauseMusic();
  else if (!_audio->TryUnpauseMusic())
    GameEx::SimplePlayMusic_Mp3(*_audio, "BGM");
}

void UIPause::OnBtnContinue() {
  close();
  request(EGameStatus::ToResume);
}

// The restart request goes out before the resume request that closing the panel causes.
void UIPause::OnBtnRestart() {
  request(EGameStatus::ToRestart);
  close();
}

// Closes first, so that the panel's own resume request precedes ToHome; the other way round, the
// resume would follow the request to leave.
void UIPause::OnBtnHome() {
  close();
  request(EGameStatus::ToHome);
}

}  // namespace game
