/*
 * Small independent screen helpers: a switch between two objects, an endless drift, a vertical
 * follower, a label greyer and a circular layout. They share no state, and both cycle layouts pass
 * their own fields to layOutOnCircle.
 */
#include "game/shell/ui/small_widgets.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_effect.hpp"

namespace game {

void SimpleToggle::Toggle(bool isOn) {
  if (auto* o = On.get()) o->setActive(isOn);
  if (auto* o = Off.get()) o->setActive(!isOn);
}

void AutoMoveX::onEnable() {
  first_.kill();
  second_.kill();
  // The first run goes from wherever the object stands to EndX; on its completion, loop jumps to
  // StartX and repeats the full stretch without end.
  first_ = eng::tween::localMoveX(transform(), EndX, Duraiton).setEase(Ease).onComplete([this] { loop(); });
}

void AutoMoveX::loop() {
  auto p = transform().localPosition();
  transform().setLocalPosition({StartX, p.y, p.z});
  second_ = eng::tween::localMoveX(transform(), EndX, Duraiton).setEase(Ease).setLoops(-1, eng::LoopType::Restart);
}

void AutoMoveX::onDisable() {
  // The first tween's completion callback captures this and would start the endless one, so both
  // are stopped here.
  first_.kill();
  second_.kill();
}

void ParallaxSynY::awake() { initial_ = current_ = transform().position(); }

// Adds to the running position, while ChangeFactor measures from the initial one. With SynPercent
// 0.5, two calls with a Y of 10 raise the object by 10 here but by 5 there.
void ParallaxSynY::ChangePosPerFrame(eng::Vec3 offset) {
  if (SynPercent == 0) return;
  current_ = current_ + offset * SynPercent;
  SetPos(current_);
}

void ParallaxSynY::ChangeFactor(eng::Vec3 offset) {
  if (SynPercent == 0) return;
  current_ = initial_ + offset * SynPercent;
  SetPos(current_);
}

void ParallaxSynY::SetPos(eng::Vec3 position) {
  transform().setPosition({transform().position().x, position.y, position.z});
}

void ParallaxSynY::ResetToInit() { transform().setPosition(initial_); }

void RichTextGray::awake() {
  if (auto* l = gameObject().getComponent<eng::ui::Label>()) color_ = l->color();
}

void RichTextGray::SetGray(bool gray) {
  auto* l = gameObject().getComponent<eng::ui::Label>();
  if (!l) return;
  // Both results come from the colour kept in awake, so greying twice gives the same grey and the
  // original is not lost.
  l->setColor(gray ? eng::ui::UIEffect::grey(color_) : color_);
}

void layOutOnCircle(eng::Transform& parent, float radius, int startAngle, bool rotateToCentre) {
  const int n = static_cast<int>(parent.childCount());
  if (n == 0) return;
  // The division drops the remainder: 7 children stand 51 degrees apart, which leaves 54 between
  // the last and the first.
  const int step = 360 / n;
  for (int k = 0; k < n; ++k) {
    const float a = static_cast<float>(startAngle - step * k) * std::numbers::pi_v<float> / 180.0f;
    auto* child = parent.child(static_cast<std::size_t>(k));
    eng::Vec3 p{radius * std::cos(a), radius * std::sin(a), 0};
    child->setLocalPosition(p);
    if (rotateToCentre) {
      // The signed angle from straight down to the direction of the centre.
      const float toX = -p.x, toY = -p.y;
      // A child at the top gives 0 and stays upright; one at the right gives 90 and is turned by
      // -90, so that its lower side faces the centre.
      const float signedAngle = std::atan2(-toX, -toY) * 180.0f / std::numbers::pi_v<float>;
      eng::Log::info("SignedAngle:{}", signedAngle);
      child->setLocalRotation(-signedAngle);
    }
  }
}

void CycleLayout::SetCycleLayout() { layOutOnCircle(transform(), Radius, StartAngle, IsAutoRotateSelfToCenter); }
void UICycleLayout::SetCycleLayout() {
  layOutOnCircle(transform(), static_cast<float>(Radius), StartAngle, IsAutoRotateSelfToCenter);
}

}  // namespace game
