/*
 * Reacts to global events with the things shown above every screen: a colour mask, a toast, a
 * loading mask and the dollar blast. Parts are looked up once in awake and may be missing, so each
 * handler checks its own. Subscriptions last from onEnable to onDisable, while running tweens are
 * ended in onDestroy.
 */
#include "game/board/ui/ui_high_layer.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/board/effect/eff_fireworks.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

namespace {
// Returns null both when the path is not found and when the object lacks the component, so callers
// need only one check.
template <class T>
T* part(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}
}  // namespace

void UIHighLayer::awake() {
  auto& r = transform();
  go_Mask = part<eng::ui::Image>(r, "Mask");
  go_Image = part<eng::ui::Image>(r, "Toast");
  toastGroup_ = part<eng::ui::CanvasGroup>(r, "Toast");
  go_TxtTip = part<eng::ui::Label>(r, "Toast/TxtTip");
  if (auto* t = r.find("LoadingMask")) go_LoadingMask = &t->gameObject();
  go_EffectDollarBlast = part<EffDollarFire>(r, "DollarBlast");
}

void UIHighLayer::onEnable() {
  if (auto* m = go_Mask.get()) m->gameObject().setActive(false);
  // Each enabling gets a new source, since a cancelled one cannot serve again. The four
  // subscriptions share its token and end together.
  handlers_ = std::make_unique<eng::CancellationSource>();
  auto token = handlers_->token();
  KorvexEx::Register<EventMaskSwitch>([this](const EventMaskSwitch& e) { OnMaskSwitch(e); }, token);
  KorvexEx::Register<EventTipMessage>([this](const EventTipMessage& e) { OnTip(e); }, token);
  KorvexEx::Register<EventToUIActiveLoading>([this](const EventToUIActiveLoading& e) { OnLoading(e); }, token);
  KorvexEx::Register<FXMoney>([this](const FXMoney& e) { OnGain(e); }, token);
}

// The check lets this run twice, which onDestroy relies on after a normal disable.
void UIHighLayer::onDisable() {
  if (handlers_) handlers_->cancel();
  handlers_.reset();
}

void UIHighLayer::onDestroy() {
  onDisable();
  _seTip.kill();
  _tween.kill();
}

void UIHighLayer::OnTip(const EventTipMessage& e) {
  // Each tip shows once. The aim tips are the game screen's aim frame's: a start tip stays there
  // while the aim is on, and a stop tip only tells the frame to leave (its text is the default
  // one, "NO ADS", which would claim an advertisement was missing when the player merely turned
  // an aim off). The toast, above every screen, shows the ordinary tips.
  if (e.TipStaus != EventTipMessage::Staus::EAutoKill) return;
  auto* image = go_Image.get();
  auto* text = go_TxtTip.get();
  if (!image || !text) return;
  // Stops the previous toast first, or its fade-out and closing callback would hide the new tip.
  _seTip.kill();
  image->gameObject().setActive(true);
  auto* group = toastGroup_.get();
  if (group) group->setAlpha(0);
  text->transform().setLocalScale({0, 0, 1});
  text->setText(e.Message);
  // The callback holds a handle instead of a raw pointer, so a destroyed toast is skipped.
  eng::Handle<eng::GameObject> obj(&image->gameObject());
  _seTip = eng::tween::sequence();
  if (group) _seTip.append(eng::tween::fade(*group, 1.0f, 0.15f));
  _seTip.join(eng::tween::scale(text->transform(), 1.0f, 0.15f).setEase(eng::Ease::OutBack));
  // With the group present a tip takes 0.15 + 1.0 + 0.3 = 1.45 seconds.
  _seTip.appendInterval(1.0f);
  if (group) _seTip.append(eng::tween::fade(*group, 0.0f, 0.3f));
  _seTip.join(eng::tween::scale(text->transform(), 0.5f, 0.3f).setEase(eng::Ease::Linear));
  _seTip.onComplete([obj] {
    if (auto* o = obj.get()) o->setActive(false);
  });
  _seTip.linkTo(image->gameObject());
}

void UIHighLayer::OnLoading(const EventToUIActiveLoading& e) {
  // Pausing comes before the mask lookup, so it works without a mask.
  if (e.Active)
    AppManager::Pause<UIHighLayer>();
  else
    AppManager::Resume<UIHighLayer>();
  if (auto* m = go_LoadingMask.get()) m->setActive(e.Active);
}

void UIHighLayer::OnGain(const FXMoney& e) {
  // Losses, zero amounts and other currencies give no blast.
  if (e.Money > 0 && (e.Currency == "Amazon" || e.Currency == "PayPal"))
    if (auto* b = go_EffectDollarBlast.get()) b->Play();
}

void UIHighLayer::OnMaskSwitch(const EventMaskSwitch& e) {
  auto* mask = go_Mask.get();
  if (!mask) return;
  // An earlier fade-out still running would otherwise switch the mask off after this fade-in.
  _tween.kill();
  mask->setColor(e.Color);
  eng::Handle<eng::GameObject> obj(&mask->gameObject());
  // Fading out starts from the alpha in e.Color and does not activate the mask, so it shows only
  // if already active.
  if (e.IsFadeToZero) {
    _tween = eng::tween::fade(*mask, 0.0f, e.Duration).onComplete([obj] {
      if (auto* o = obj.get()) o->setActive(false);
    });
  } else {
    mask->gameObject().setActive(true);
    auto c = mask->color();
    // Fading in ignores the alpha of e.Color: it runs from 0 to 1, and the mask then stays on
    // until a fade-out.
    c.a = 0;
    mask->setColor(c);
    _tween = eng::tween::fade(*mask, 1.0f, e.Duration);
  }
}

}  // namespace game
