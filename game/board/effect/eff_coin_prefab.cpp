/*
 * Drives a coin picture with an optional burst and trail, checking each handle before use so that
 * a template may leave any of them unset.
 */
#include "game/board/effect/eff_coin_prefab.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/image.hpp"

namespace game {

void EffCoinPrefab::onCreated() {
  ABaseParEffect::onCreated();
  _image = gameObject().getComponent<eng::ui::Image>();
  // Read before anything changes the trail: SetTranEmission(false) overwrites the live rate with
  // 0, so this copy is the only way back. Without a trail the field keeps its default of 10.
  if (auto* t = Tran.get()) EmissionNumInit = t->settings().rateOverTime;
}

void EffCoinPrefab::Stop(bool /*isChildren*/) {
  ABaseParEffect::Stop(true);
  if (auto* b = Boom.get()) b->stop();
}

float EffCoinPrefab::BoomDuration() const {
  auto* b = Boom.get();
  return b ? b->settings().startLifetime.max : 0;
}

void EffCoinPrefab::SetTranEmission(bool on) {
  if (auto* t = Tran.get()) t->settings().rateOverTime = on ? EmissionNumInit : 0;
}

void EffCoinPrefab::SetSprite(int index, bool nativeSize) {
  auto* img = _image.get();
  if (!img || index < 0 || index >= static_cast<int>(sprites.size())) return;
  img->setSprite(sprites[static_cast<std::size_t>(index)]);
  if (nativeSize) img->setNativeSize();
}

void EffBtnLevelStar::PlayHuan() {
  if (auto* p = ParHuan.get()) p->play();
}

void EffBtnLevelStar::PlayStar() {
  if (auto* p = ParStar.get()) p->play();
}

}  // namespace game
