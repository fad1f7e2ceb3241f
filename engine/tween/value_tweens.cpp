/*
 * Builds tweens of floats, vectors and colours from a getter, a setter and an end value. The
 * public functions forward to one template, which wraps the three in a track, registers a tweener
 * with the current manager and returns a handle. Nothing is read or written at this point; the
 * track calls the getter when it captures its start or is reversed.
 */
#include "engine/tween/value_tweens.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_registry.hpp"
#include "engine/tween/value_track.hpp"

namespace eng::tween {
namespace {
// The registry owns the node and the handle refers to it weakly, so dropping the handle does not
// end the tween.
template <class V>
Tween make(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
  auto track = std::make_unique<detail::ValueTrack<V>>(std::move(get), std::move(set), end);
  auto n = TweenManager::get().registry().createTweener(std::move(track), duration, nullptr);
  return detail::TweenAccess::make<Tween>(n);
}
}  // namespace

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return make<float>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
  return make<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
  return make<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return make<Color>(std::move(get), std::move(set), end, duration);
}

Tween fade(std::function<float()> get, std::function<void(float)> set, float endAlpha, float duration) {
  return make<float>(std::move(get), std::move(set), endAlpha, duration);
}
Tween color(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return make<Color>(std::move(get), std::move(set), end, duration);
}

}  // namespace eng::tween
