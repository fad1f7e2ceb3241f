/*
 * Builds a row of light images once in awake, then runs one endless tween sequence per light while
 * the component is enabled. Template values, LightCount and SprLight above all, must be set before
 * awake, because later changes to them build no new lights. onEnable starts the sequences and
 * keeps them in running_, and onDisable kills them.
 */
#include "game/shell/ui/btn_light_comp.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ex/comp_ex.hpp"

namespace game {

void BtnLightComp::awake() {
  for (int i = 0; i < LightCount; ++i) {
    eng::GameObject* obj = ImgPrefab ? ImgPrefab(engine(), &transform()) : nullptr;
    if (!obj) obj = eng::ui::createObject(engine(), "light", &transform());
    obj->setActive(true);
    auto* img = obj->getComponent<eng::ui::Image>();
    if (!img) img = obj->addComponent<eng::ui::Image>();
    img->setRaycastTarget(false);
    img->setSprite(SprLight);
    if (SprLight) img->setNativeSize();
    lights_.emplace_back(img);
  }
}

void BtnLightComp::onEnable() {
  // Clears leftovers first, so that no light is driven by two sequences at once.
  onDisable();
  const int n = static_cast<int>(lights_.size());
  // The delay below divides by n - 1, so a single light gets no pulse.
  if (n < 2) return;
  for (int i = 0; i < n; ++i) {
    auto* img = lights_[static_cast<std::size_t>(i)].get();
    if (!img) continue;
    CompEx::SetAlpha(*img, StartAlpha);
    img->transform().setLocalScale({StartScale, StartScale, StartScale});
    auto seq = eng::tween::sequence();
    // Spreads the starts over one Duration: with Duration 1 and three lights the delays are 0, 0.5
    // and 1 second.
    seq.appendInterval(Duration / static_cast<float>(n - 1) * static_cast<float>(i));
    seq.append(eng::tween::scale(img->transform(), TargetScale, Duration).setEase(eng::Ease::Linear));
    seq.join(eng::tween::fade(*img, TargetAlpha, Duration * 0.5f).setEase(eng::Ease::Linear));
    seq.setLoops(-1, eng::LoopType::Restart);
    seq.linkTo(img->gameObject());
    running_.push_back(seq);
  }
}

void BtnLightComp::onDisable() {
  for (auto& s : running_) s.kill();
  running_.clear();
}

}  // namespace game
