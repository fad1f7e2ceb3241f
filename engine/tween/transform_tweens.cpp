/*
 * Creates the tweens that move, scale, turn and shake a transform. Each function pairs a getter
 * with a setter, and a helper wraps them in a track and registers it with the transform's game
 * object as target. Plain tweens use a value track towards an end value; shakes and punches use a
 * path track through a list of offsets computed beforehand.
 */
#include "engine/tween/transform_tweens.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_registry.hpp"
#include "engine/tween/value_track.hpp"

namespace eng::tween {
namespace {

// The registry comes from the engine that owns the transform's object, not from the current
// engine, so tweens work with several engines at once.
detail::TweenRegistry& registryOf(Transform& t) {
  return TweenManager::of(t.gameObject().engine()).registry();
}

Tween make(Transform& t, std::unique_ptr<detail::Track> track, float duration) {
  auto n = registryOf(t).createTweener(std::move(track), duration, &t.gameObject());
  return detail::TweenAccess::make<Tween>(n);
}

// The transform is reached through a raw pointer: the tween never runs once its target, the
// transform's object, has been destroyed.
template <class V, class Get, class Set>
Tween value(Transform& t, Get get, Set set, V end, float duration) {
  // The closures copy this pointer and the get and set functions, because the track calls them
  // after this function has returned.
  Transform* p = &t;
  return make(t,
              std::make_unique<detail::ValueTrack<V>>([p, get] { return get(*p); },
                                                      [p, set](V v) { set(*p, v); }, end),
              duration);
}

// The points are offsets, not absolute values, and they move into the track, which owns them from
// then on.
template <class V, class Get, class Set>
Tween path(Transform& t, Get get, Set set, std::vector<V> points, float duration) {
  Transform* p = &t;
  Tween tw = make(t,
                  std::make_unique<detail::OffsetPathTrack<V>>(
                      [p, get] { return get(*p); }, [p, set](V v) { set(*p, v); }, std::move(points)),
                  duration);
  // The offsets already hold the rhythm and the fade of the swings, so an ease would distort them.
  // A caller can still chain another one.
  return tw.setEase(Ease::Linear);
}

auto getPosition = [](Transform& t) { return t.position(); };
auto setPosition = [](Transform& t, Vec3 v) { t.setPosition(v); };
auto getLocal = [](Transform& t) { return t.localPosition(); };
auto setLocal = [](Transform& t, Vec3 v) { t.setLocalPosition(v); };
auto getLocalRotation = [](Transform& t) { return t.localRotation(); };
auto setLocalRotation = [](Transform& t, float v) { t.setLocalRotation(v); };

}  // namespace

Tween move(Transform& t, Vec3 to, float duration) { return value(t, getPosition, setPosition, to, duration); }

Tween moveX(Transform& t, float x, float duration) {
  return value(
      t, [](Transform& tr) { return tr.position().x; },
      [](Transform& tr, float v) {
        // The position is read again at every step and only x is replaced. This keeps changes made
        // to y and z meanwhile, so moveX and moveY can run together on one object.
        Vec3 p = tr.position();
        p.x = v;
        tr.setPosition(p);
      },
      x, duration);
}

Tween moveY(Transform& t, float y, float duration) {
  return value(
      t, [](Transform& tr) { return tr.position().y; },
      [](Transform& tr, float v) {
        Vec3 p = tr.position();
        p.y = v;
        tr.setPosition(p);
      },
      y, duration);
}

Tween localMove(Transform& t, Vec3 to, float duration) { return value(t, getLocal, setLocal, to, duration); }

Tween localMoveX(Transform& t, float x, float duration) {
  return value(
      t, [](Transform& tr) { return tr.localPosition().x; },
      [](Transform& tr, float v) {
        // Same read and replace as in moveX, but relative to the parent, so a moving parent still
        // carries the object along.
        Vec3 p = tr.localPosition();
        p.x = v;
        tr.setLocalPosition(p);
      },
      x, duration);
}

Tween localMoveY(Transform& t, float y, float duration) {
  return value(
      t, [](Transform& tr) { return tr.localPosition().y; },
      [](Transform& tr, float v) {
        Vec3 p = tr.localPosition();
        p.y = v;
        tr.setLocalPosition(p);
      },
      y, duration);
}

// Applies the one factor to z as well as to x and y.
Tween scale(Transform& t, float to, float duration) { return scale(t, Vec3{to, to, to}, duration); }

Tween scale(Transform& t, Vec3 to, float duration) {
  return value(
      t, [](Transform& tr) { return tr.localScale(); }, [](Transform& tr, Vec3 v) { tr.setLocalScale(v); },
      to, duration);
}

Tween rotate(Transform& t, float degrees, float duration) {
  return value(
      t, [](Transform& tr) { return tr.rotation(); }, [](Transform& tr, float v) { tr.setRotation(v); },
      degrees, duration);
}

Tween localRotate(Transform& t, float degrees, float duration) {
  return value(t, getLocalRotation, setLocalRotation, degrees, duration);
}

// The offsets are drawn when the tween is made, not when it starts, so even a shake that never
// plays advances the engine's random sequence.
Tween shakePosition(Transform& t, float duration, ShakeDef def) {
  auto points = detail::shakeOffsets(t.gameObject().engine().random(), duration, def);
  // Shaking the local position lets a moving parent keep carrying the object during the shake.
  return path<Vec3>(t, getLocal, setLocal, std::move(points), duration);
}

Tween shakeRotation(Transform& t, float duration, ShakeDef def) {
  auto points = detail::shakeAngles(t.gameObject().engine().random(), duration, def);
  return path<float>(t, getLocalRotation, setLocalRotation, std::move(points), duration);
}

// No random source is involved: equal arguments give equal angles. The first swing reaches the
// full degrees, and its sign sets the side.
Tween punchRotation(Transform& t, float degrees, float duration, PunchDef def) {
  return path<float>(t, getLocalRotation, setLocalRotation, detail::punchAngles(degrees, duration, def),
                     duration);
}

}  // namespace eng::tween
