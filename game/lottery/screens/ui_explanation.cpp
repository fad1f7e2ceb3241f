/*
 * Runs the two help dialogs, the swiped rules and the step tutorial, and pauses the game for them.
 * In the rules a finished drag goes to Scroll, which turns its direction into a step for Move;
 * Move slides the content and then updates the page index, from which ShowPageDot lights the dot.
 * Both dialogs resume the game on the close message or on destruction, whichever comes first, and
 * a flag keeps that to one Resume.
 */
#include "game/lottery/screens/ui_explanation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_trigger.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

void UIExplanation::awake() {
  auto& r = transform();
  screen_parts::onClickAt<XScaleButton>(r, "Panel/BtnReturn", [this] { Close(); });
  if (auto* t = r.find("Panel/Viewport/Content")) content_ = &t->gameObject();
  if (auto* t = r.find("Panel/Swipe"))
    if (auto* trigger = t->gameObject().getComponent<eng::ui::EventTrigger>()) {
      trigger->add(eng::ui::EventTriggerType::BeginDrag, [this](eng::ui::PointerEventData& e) { dragStart_ = e.position; });
      trigger->add(eng::ui::EventTriggerType::EndDrag,
                   [this](eng::ui::PointerEventData& e) { Scroll(dragStart_.x, e.position.x); });
    }
  // Collected in child order, so the dot at index i belongs to page i.
  if (auto* dots = r.find("Panel/Dots"))
    for (std::size_t i = 0; i < dots->childCount(); ++i) dots_.push_back(&dots->child(i)->gameObject());
  (void)unusedCount_;
  (void)unusedStep_;
}

void UIExplanation::start() {
  paused_ = true;
  AppManager::Pause(kClassName);
  ShowPageDot();
}

void UIExplanation::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") resumeOnce();
}

// Without paused_, a page destroyed before start ran would send a Resume that no Pause came
// before.
void UIExplanation::resumeOnce() {
  if (resumed_ || !paused_) return;
  resumed_ = true;
  AppManager::Resume(kClassName);
}

void UIExplanation::onDestroy() {
  life_.cancel();
  resumeOnce();
}

void UIExplanation::Scroll(float startX, float endX) {
  const float dx = endX - startX;
  eng::Log::info("delat x : {}", dx);
  // Dragging left asks for the next page: from x = 300 to 200, dx is -100 and the step is 1. A dx
  // of exactly 5 either way still counts as no swipe.
  if (std::fabs(dx) > kSwipeThreshold) Move(dx > 0 ? -1 : 1).forget("rules page");
}

// Expects a delta of 1 or -1. A swipe during a slide is dropped, because the target is worked out
// from the content's present x and would be off if read midway.
eng::Task<void> UIExplanation::Move(int delta) {
  if (animating_) co_return;
  animating_ = true;
  eng::Handle<eng::GameObject> self(&gameObject());
  if (auto* c = content_.get()) {
    const float x = c->transform().localPosition().x;
    eng::TweenRef move;
    if (delta > 0 && pageIndex_ <= 1) move = eng::tween::localMoveX(c->transform(), x - kPageWidth, 0.3f).linkTo(*c);
    if (delta < 0 && pageIndex_ > 0) move = eng::tween::localMoveX(c->transform(), x + kPageWidth, 0.3f).linkTo(*c);
    if (move) co_await move.awaitCompletion();
    // The page may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self) co_return;
  }
  // At either end no tween was made, and the clamp keeps the index where it is: 2 + 1 stays 2.
  pageIndex_ = std::clamp(pageIndex_ + delta, 0, 2);
  animating_ = false;
  ShowPageDot();
}

void UIExplanation::ShowPageDot() {
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    auto* dot = dots_[i].get();
    if (!dot || dot->transform().childCount() == 0) continue;
    dot->transform().child(0)->gameObject().setActive(static_cast<int>(i) == pageIndex_);
  }
}

// Pauses here and not in start, so resumed_ alone is enough to pair the calls.
void UIRdmLottoTutorial::awake() {
  AppManager::Pause(kClassName);
  auto& r = transform();
  if (auto* pages = r.find("Panel/Pages"))
    for (std::size_t i = 0; i < pages->childCount(); ++i) pages_.push_back(&pages->child(i)->gameObject());
  screen_parts::onClickAt<XScaleButton>(r, "Panel/BtnRight", [this] { pageIndex_ = std::min(5, pageIndex_ + 1); });
  screen_parts::onClickAt<XScaleButton>(r, "Panel/BtnLeft", [this] { pageIndex_ = std::max(0, pageIndex_ - 1); });
}

void UIRdmLottoTutorial::onMessage(const std::string& name, const fw::Args& args) {
  if (name == "OnCloseUIMessage") {
    if (!resumed_) {
      resumed_ = true;
      AppManager::Resume(kClassName);
    }
    return;
  }
  if (name != "Tutorial" || args.empty()) return;
  const int index = args.getOr<int>(0, 0);
  // The index comes from the sender, so it is checked against the pages found in awake before use.
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  pageIndex_ = index;
  if (auto* p = pages_[static_cast<std::size_t>(index)].get()) p->setActive(true);
}

void UIRdmLottoTutorial::onDestroy() {
  if (!resumed_) {
    resumed_ = true;
    AppManager::Resume(kClassName);
  }
}

}  // namespace game
