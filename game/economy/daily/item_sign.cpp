/*
 * Drives one cell of the sign-in calendar. Set fills the cell and setStatus decides what a press
 * does: sign at once today, watch an advertisement for a missed day, or nothing. Both ways to sign
 * meet in signAndCall, which marks the cell and tells its owner; the owner keeps the record.
 */
#include "game/economy/daily/item_sign.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {

IAD* ads() {
  auto* core = fw::Core::main();
  return core ? core->container().tryResolve<IAD>() : nullptr;
}

}  // namespace

void ItemSign::awake() {
  KorvexEx::Register<ADEvent>([this](const ADEvent& e) { OnAdEvent(e); }, life_.token());
}

void ItemSign::onDestroy() {
  life_.cancel();
  callback_ = nullptr;
}

void ItemSign::Set(const eng::SpritePtr& sprite, EDailyType type, int day, ESignStaus status, SignCallback callback) {
  type_ = type;
  day_ = day;
  callback_ = std::move(callback);
  if (auto* t = TxtTitle.get()) t->setText(GameEx::ToLan("DAY") + std::to_string(day));
  if (auto* i = ImgIcon.get()) {
    i->setSprite(sprite);
    i->setNativeSize();
  }
  setStatus(status);
}

void ItemSign::setStatus(ESignStaus status) {
  // The old listener goes before the status adds its own; otherwise a second Set would make one
  // press act twice.
  status_ = status;
  auto* b = BtnItem.get();
  if (b) b->OnClick().clear();
  if (auto* o = IconAd.get()) o->setActive(false);
  if (auto* o = IconSignIn.get()) o->setActive(false);
  switch (status) {
    case ESignStaus::ESignSuc:
      if (b) CompEx::SetEnable(b->gameObject(), false);
      if (auto* o = IconSignIn.get()) o->setActive(true);
      break;
    case ESignStaus::ESignCannt:
      if (b) CompEx::SetEnable(b->gameObject(), false);
      break;
    case ESignStaus::ESignToday:
      if (b) {
        CompEx::SetEnable(b->gameObject(), true);
        b->OnClick().add([this] { signAndCall(); });
      }
      break;
    case ESignStaus::ESignFail:
      if (auto* o = IconAd.get()) o->setActive(true);
      if (b) {
        CompEx::SetEnable(b->gameObject(), true);
        b->OnClick().add([this] {
          auto* ad = ads();
          if (ad && ad->IsRewardReady()) {
            // Raised before the advertisement starts, so an event sent during the call already
            // finds it.
            adRequested_ = true;
            ad->ShowRewardAd(kPlacement, false).forget("sign advertisement");
          } else {
            KorvexEx::Call(EventTipMessage());
          }
        });
      }
      break;
  }
}

void ItemSign::signAndCall() {
  if (status_ == ESignStaus::ESignSuc) return;
  // The local copy keeps the function alive while it runs, even if it destroys the cell and
  // onDestroy empties callback_.
  auto callback = callback_;
  setStatus(ESignStaus::ESignSuc);
  if (callback) callback(*this);
}

void ItemSign::OnAdEvent(const ADEvent& e) {
  // Cells listen to the same event, so the flag picks out the one that asked. The first event
  // after a request uses the flag up; it signs the day only if the reward was given for
  // kPlacement.
  if (!adRequested_) return;
  adRequested_ = false;
  if (e.Status == ADStatus::GIVEN && e.UnitID == kPlacement) signAndCall();
}

}  // namespace game
