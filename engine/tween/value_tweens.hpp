#pragma once
#include <concepts>
#include <functional>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace eng {

class Engine;

// Tweens of any value reached through a getter and a setter, on the current engine. The
// functions are called only while the tween runs; when they reach a scene object, give the
// tween that object with setTarget or linkTo so that it dies with it.
namespace tween {

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

// An alpha (0 transparent, 1 opaque) or a colour, for renderers, graphics and canvas groups.
Tween fade(std::function<float()> get, std::function<void(float)> set, float endAlpha, float duration);
Tween color(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

}  // namespace tween

// What a component offers to be faded or tinted directly: `color()` and `setColor(Color)`
// (sprite renderers, UI graphics) or `alpha()` and `setAlpha(float)` (canvas groups).
template <class T>
concept ColorTarget = std::derived_from<T, Object> && requires(T& t, const T& c, Color col) {
  { c.color() } -> std::convertible_to<Color>;
  t.setColor(col);
};

template <class T>
concept AlphaTarget = std::derived_from<T, Object> && requires(T& t, const T& c, float a) {
  { c.alpha() } -> std::convertible_to<float>;
  t.setAlpha(a);
};

namespace tween {

// The target is held by handle and becomes the tween's target.
template <AlphaTarget T>
Tween fade(T& target, float endAlpha, float duration) {
  Handle<T> h(&target);
  return fade([h] { return h ? h->alpha() : 0.0f; },
              [h](float a) {
                if (T* p = h.get()) p->setAlpha(a);
              },
              endAlpha, duration)
      .setTarget(target);
}

template <ColorTarget T>
requires(!AlphaTarget<T>) Tween fade(T& target, float endAlpha, float duration) {
  Handle<T> h(&target);
  return fade([h] { return h ? static_cast<Color>(h->color()).a : 0.0f; },
              [h](float a) {
                if (T* p = h.get()) {
                  Color c = p->color();
                  c.a = a;
                  p->setColor(c);
                }
              },
              endAlpha, duration)
      .setTarget(target);
}

template <ColorTarget T>
Tween color(T& target, Color end, float duration) {
  Handle<T> h(&target);
  return color([h] { return h ? static_cast<Color>(h->color()) : Color{}; },
               [h](Color c) {
                 if (T* p = h.get()) p->setColor(c);
               },
               end, duration)
      .setTarget(target);
}

}  // namespace tween
}  // namespace eng
