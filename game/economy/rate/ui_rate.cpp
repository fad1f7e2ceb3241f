/*
 * Runs the star prompt from click to submit. UIRate numbers the stars and pauses the game; a
 * clicked ItemRate writes its index to the shared game progress, and OnSubmit reads the rating
 * back from there rather than from the stars. Submitting stores the rating, closes the prompt and
 * may start the store's review.
 */
#include "game/economy/rate/ui_rate.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "framework/core/core.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/rate/rate_controller.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {
GameEntityExcute* progress() {
  auto* core = fw::Core::main();
  auto* entities = core ? core->container().tryResolve<IEntityManager>() : nullptr;
  return entities ? &entities->GameEntityExcute() : nullptr;
}
}  // namespace

void ItemRate::Set(std::function<void(ItemRate&)> callback, int index) {
  OnSign = std::move(callback);
  _index = index;
}

void ItemRate::start() {
  if (auto* b = gameObject().getComponent<XScaleButton>()) b->OnClick().add([this] { OnClick(); });
}

void ItemRate::OnClick() {
  // A copy is called, so the callback may replace OnSign through Set while it runs.
  if (auto cb = OnSign) cb(*this);
  if (auto* game = progress()) game->SetRateCount(_index);
  number_ = _index;
  // Lower stars light up; higher ones stay as they were.
  auto* holder = content.get();
  if (!holder) return;
  auto* parent = &holder->transform();
  // Indexes start at 0 and the clicked star is included: index 2 lights the first three.
  for (std::size_t i = 0; i < parent->childCount() && static_cast<int>(i) <= _index; ++i)
    if (auto* cell = parent->child(i)->gameObject().getComponent<ItemRate>())
      if (auto* icon = cell->ImgIcon.get()) icon->setActive(true);
}

void UIRate::awake() {
  screen_parts::onClickAt<XScaleButton>(transform(), "Panel/BtnSubmit", [this] { OnSubmit(); });
}

void UIRate::start() {
  AppManager::Pause(kClassName);
  paused_ = true;
  eng::Transform* stars = transform().find("Panel/Stars");
  if (!stars) return;
  for (std::size_t i = 0; i < stars->childCount() && i < 5; ++i)
    if (auto* cell = stars->child(i)->gameObject().getComponent<ItemRate>()) cell->Set([](ItemRate&) {}, static_cast<int>(i));
}

void UIRate::onDestroy() {
  // Resumes only what start paused, since the prompt may be destroyed before start has run.
  if (paused_) AppManager::Resume(kClassName);
  paused_ = false;
}

void UIRate::OnSubmit() {
  auto* game = progress();
  // closing_ keeps a second click from submitting the same rating twice.
  if (closing_ || !game) return;
  const int rating = game->RateCount();
  _index = rating;
  // Without a rating the prompt stays open and can still be submitted later.
  if (rating <= 0) return;
  closing_ = true;
  // Saved now, with the mark that it was submitted: only a submitted rating earns its reward.
  game->UseRate();
  Close();
  if (rating > 3) RateController::StartRate();
}

}  // namespace game
