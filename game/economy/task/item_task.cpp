/*
 * Fills one task cell and moves it between its unfinished, claimable and claimed looks. Init
 * stores the task and the click callback, writes the texts and the bar, then lets SetBtnEnable
 * choose the button's look and GainSuc choose between button and claimed mark. Each widget handle
 * is tested before use, so a cell without some part still shows the rest.
 */
#include "game/economy/task/item_task.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/economy/json/number_text.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ex/comp_ex.hpp"

namespace game {

std::string ItemTask::Describe(const std::string& text, int number, int childType) {
  try {
    // Child type 0 means the text gets one argument, so a text that still uses {1} throws and is
    // returned unformatted.
    if (childType != 0) return fmt::format(fmt::runtime(text), number, childType);
    return fmt::format(fmt::runtime(text), number);
  } catch (const fmt::format_error& e) {
    eng::Log::warning("the task text \"{}\" does not format ({}); shown as written", text, e.what());
    return text;
  }
}

std::string ItemTask::ProgText(float prog, int target) {
  // Progress 5 of 3 reads "3/3", and 1.5 of 3 reads "1.5/3".
  const float capped = std::min(prog, static_cast<float>(target));
  return fmt::format("{}/{}", capped, target);
}

void ItemTask::Init(const Tasks& task, float prog, int target, const std::string& dec, bool isGain, Click click) {
  task_ = task;
  click_ = std::move(click);
  // Init can run again on the same cell; bound_ keeps the button from getting a second handler,
  // which would report each press twice. The handler reads click_ at press time, so it uses the
  // latest callback.
  if (!bound_)
    if (auto* b = BtnGain.get()) {
      bound_ = true;
      b->OnClick().add([this] {
        // The copy keeps the callable alive if the call replaces or clears click_.
        if (auto c = click_) c(*this);
      });
    }
  if (auto* l = TxtDec.get()) l->setText(Describe(dec, target, task.ChildType));
  const float capped = std::min(prog, static_cast<float>(target));
  if (auto* l = TxtProg.get()) l->setText(ProgText(prog, target));
  // A target of 0 or less shows a full bar and avoids the division; 1 of 4 fills 0.25.
  if (auto* fill = Prog.get()) fill->setFillAmount(target > 0 ? std::clamp(capped / static_cast<float>(target), 0.0f, 1.0f) : 1.0f);
  SetBtnEnable(prog >= static_cast<float>(target) && !isGain);
  GainSuc(isGain, false);
}

void ItemTask::SetIcon(const eng::SpritePtr& sprite) {
  if (auto* i = Icon.get()) i->setSprite(sprite);
}

void ItemTask::SetBtnEnable(bool enable) {
  auto* b = BtnGain.get();
  if (!b) return;
  auto& t = b->transform();
  if (t.childCount() > 0) t.child(0)->gameObject().setActive(enable);
  if (t.childCount() > 1) t.child(1)->gameObject().setActive(!enable);
  CompEx::SetEnable(b->gameObject(), enable);
}

void ItemTask::setGainButtonActive(bool on) {
  if (auto* b = BtnGain.get()) b->gameObject().setActive(on);
}

void ItemTask::GainSuc(bool isGain, bool anim) {
  // The old animation ends first, so a callback it still runs cannot overwrite the state set
  // below.
  sequence_.kill();
  auto* mark = ImgGain.get();
  if (!anim) {
    setGainButtonActive(!isGain);
    if (mark) {
      mark->setActive(isGain);
      mark->transform().setLocalScale({1, 1, 1});
    }
    return;
  }
  if (mark) {
    mark->transform().setLocalScale({0, 0, 0});
    mark->setActive(isGain);
  }
  auto done = [this, isGain] { setGainButtonActive(!isGain); };
  sequence_ = eng::tween::sequence();
  if (auto* b = BtnGain.get()) sequence_.append(eng::tween::scale(b->transform(), 0.0f, 0.2f));
  if (mark) sequence_.append(eng::tween::scale(mark->transform(), 1.0f, 0.2f));
  // The same callback serves completion and kill, so an animation cut short still leaves the
  // button in its final state.
  sequence_.linkTo(gameObject()).onComplete(done).onKill(done);
}

void ItemTask::onDestroy() {
  click_ = nullptr;
  sequence_.kill();
}

}  // namespace game
