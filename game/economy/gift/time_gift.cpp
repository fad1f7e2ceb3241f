/*
 * Counts a stored number of seconds down once a second and turns the gift into a claim button when
 * it runs out. The remaining time lives in the global record, not here, so Tick, Refresh and
 * OnGiftClick each read it afresh. Tick chooses between the counting and the claim look, and
 * counting_ marks the moment one changes to the other. The shake sequence is shared state: it is
 * killed before a new one is built, and its kill callback puts the gift back at rest.
 */
#include "game/economy/gift/time_gift.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

using lookup::service;

namespace {
RdmGlobalEntityExcute* record() {
  auto* e = service<IEntityManager>();
  return e ? &e->Get<RdmGlobalEntityExcute>() : nullptr;
}
}  // namespace

void TimeGift::awake() {
  interval_ = eng::Scheduler::of(engine()).interval(1.0, eng::TimeBase::Game, [this] { Tick(); });
}

void TimeGift::start() {
  if (auto* g = go_TimeGift.get()) {
    if (auto* b = g->getComponent<XScaleButton>()) b->OnClick().add([this] { OnGiftClick(); });
    // The resting height has to be read before Refresh, which may start a shake that moves the
    // gift relative to it.
    restY_ = g->transform().localPosition().y;
  }
  Refresh();
}

void TimeGift::onDestroy() {
  interval_.dispose();
  shake_.kill();
}

void TimeGift::Tick() {
  auto* r = record();
  if (!r) return;
  const std::int64_t s = r->NextMoneyRemainTicks();
  if (s > 0) {
    counting_ = true;
    shake_.kill();
    fadeText(1);
    if (auto* t = go_CountDown.get()) t->setText(TimeUtil::FormatSecToMaohao(s));
    // One write a second while it counts; the atomic save keeps the file whole.
    r->SetNetTrophyMoneyTicks(s - 1, true);
    return;
  }
  if (counting_) {
    // Cleared before Refresh, because Refresh calls Tick again and would otherwise come back here
    // without end.
    counting_ = false;
    Refresh();
  }
  fadeText(0);
  shake();
}

void TimeGift::Refresh() {
  Tick();
  if (auto* r = record(); r && r->NextMoneyRemainTicks() <= 0) shake();
}

// Starts from the label's present alpha, so a call that asks for the value it already has changes
// nothing visible. At 0.444 seconds a fade is over before the next one-second tick starts another.
void TimeGift::fadeText(float alpha) {
  auto* t = go_CountDown.get();
  if (!t) return;
  eng::Handle<eng::ui::Label> h(t);
  eng::tween::to([h] { return h ? h->color().a : 0.0f; },
                 [h](float a) {
                   if (auto* l = h.get()) {
                     auto c = l->color();
                     c.a = a;
                     l->setColor(c);
                   }
                 },
                 alpha, kFadeSeconds)
      .setTarget(*t);
}

void TimeGift::shake() {
  // Killing first runs the old sequence's onKill, so the new one starts from the resting height
  // and rotation.
  shake_.kill();
  if (auto* t = go_CountDown.get()) t->setText(kClaim);
  auto* g = go_TimeGift.get();
  // A hidden gift keeps counting but has nothing to shake.
  if (!g || !g->activeInHierarchy()) return;
  auto& tr = g->transform();
  eng::Handle<eng::GameObject> h(g);
  const float rest = restY_;
  shake_ = eng::tween::sequence();
  shake_.append(eng::tween::localMoveY(tr, rest + 30, 0.15f));
  shake_.append(eng::tween::shakeRotation(tr, 0.5f, {.strength = 40, .vibrato = 50, .randomness = 40, .fadeOut = true}));
  shake_.append(eng::tween::localMoveY(tr, rest, 0.15f));
  shake_.appendInterval(1.0f);
  // Loops until killed; Tick does that when counting starts again, and onDestroy at the end.
  shake_.setLoops(-1);
  shake_.setTarget(*g);
  // A kill can land in mid-shake, with the gift raised or tilted, so both are reset here. The
  // callback holds a handle and a copy of the height, not the component.
  shake_.onKill([h, rest] {
    if (auto* o = h.get()) {
      o->transform().setLocalRotation(0);
      auto p = o->transform().localPosition();
      p.y = rest;
      o->transform().setLocalPosition(p);
    }
  });
}

void TimeGift::OnGiftClick() {
  auto* r = record();
  auto* ui = service<IUI>();
  if (!r || !ui || r->NextMoneyRemainTicks() > 0) return;
  // The screen opens asynchronously, so one still waiting to open counts as well; without that a
  // quick second press would open two.
  if (ui->IsExistUI(UIRdmTrophyPP::kClassName, false) || ui->IsExistWaitUI(UIRdmTrophyPP::kClassName)) return;
  ui->OpenUIAsync<UIRdmTrophyPP>().forget("trophy gifts");
}

void TimeGift::onApplicationFocus(bool focus) {
  if (!focus)
    if (auto* r = record()) r->UpdateEntity();
}

void TimeGift::onApplicationPause(bool paused) {
  if (paused)
    if (auto* r = record()) r->UpdateEntity();
}

}  // namespace game
