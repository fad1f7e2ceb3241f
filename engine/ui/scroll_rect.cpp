/*
 * Scrolls by changing the content's anchored position, with view and content both measured in the
 * viewport's local space. offsetFor gives the shift that closes a gap at an edge, and dragging,
 * springing and clamping all build on it. The drag handlers move the content at once, from
 * positions recorded when the drag began. lateUpdate coasts or springs when nothing is dragged,
 * estimates the speed during a drag for use after it, and then signals a changed position.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {
namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The critically damped spring of the spring-back: moves `current` toward `target` and updates
// the speed.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True once the step has reached or passed the target from the side it began on; it then ends
  // there with no speed left.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// How far the content goes for a pull beyond its edge: less and less as the pull grows.
float rubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows toward viewSize without limit on the pull: for a view of 100, a pull of 100 gives (1 - 1
  // / 1.55) * 100, about 35.5. The sign follows the pull.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return &rectOf(gameObject());
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
  Rect r = viewport()->rect();
  return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
  RectTransform* c = content_.get();
  if (!c) return {};
  RectTransform* v = viewport();
  Vec2 corners[4];
  c->worldCorners(corners);
  // Starts inside out so that the first corner sets both ends. Taking all four corners also covers
  // rotated content.
  Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (Vec2 w : corners) {
    Vec2 p;
    if (!v->worldToLocal(w, p)) return {};
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view is taken as the view's size, placed by the content's pivot,
  // so that it rests where its pivot says.
  Bounds view = viewBounds();
  Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = at(view.size(), axis) - at(b.size(), axis);
    // With a view of 100, content of 60 and a pivot of 0.5, the excess of 40 adds 20 at each end;
    // a pivot of 0 adds it all at the max end.
    if (excess > 0) {
      at(b.min, axis) -= excess * at(pivot, axis);
      at(b.max, axis) += excess * (1 - at(pivot, axis));
    }
  }
  return b;
}

Vec2 ScrollRect::offsetFor(Vec2 delta) const {
  Vec2 offset{};
  if (movement_ == MovementType::Unrestricted || !content_.get()) return offset;
  Bounds v = viewBounds(), c = contentBounds();
  // Tests the content as if already moved by delta. With a view from 0 to 100 and content from 10
  // to 210, the x offset is -10.
  Vec2 mn = c.min + delta, mx = c.max + delta;
  if (horizontal_) {
    if (mn.x > v.min.x)
      offset.x = v.min.x - mn.x;
    else if (mx.x < v.max.x)
      offset.x = v.max.x - mx.x;
  }
  if (vertical_) {
    if (mx.y < v.max.y)
      offset.y = v.max.y - mx.y;
    else if (mn.y > v.min.y)
      offset.y = v.min.y - mn.y;
  }
  return offset;
}

bool ScrollRect::pointerLocal(const PointerEventData& e, Vec2& local) const {
  RectTransform* v = viewport();
  Canvas* canvas = Canvas::of(v->gameObject());
  return canvas && v->worldToLocal(canvas->canvasPointToWorld(e.canvasPosition), local);
}

void ScrollRect::moveContent(Vec2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 now = c->anchoredPosition();
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p != now) c->setAnchoredPosition(p);
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_.get()) return;
  // If the pointer cannot be mapped, dragging_ stays false and onDrag ignores the moves that
  // follow.
  if (!pointerLocal(e, pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || !content_.get()) return;
  Vec2 local;
  if (!pointerLocal(e, local)) return;
  // Measured from the start of the drag and not from the last move, so the resistance does not add
  // up and pulling back retraces the path.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = offsetFor(pos - content_->anchoredPosition());
  pos += offset;
  if (movement_ == MovementType::Elastic) {
    Vec2 view = viewBounds().size();
    // The offset has put the content on its edge; this gives back part of the pull. For an offset
    // of -100 in a view of 100 it ends about 35.5 past the edge.
    for (int axis = 0; axis < 2; ++axis)
      if (at(offset, axis) != 0) at(pos, axis) -= rubberDelta(at(offset, axis), at(view, axis));
  }
  moveContent(pos);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onDisable() {
  // Otherwise a drag cut off by disabling would still hold lateUpdate back after the object is
  // enabled again.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::lateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  const float dt = engine().time().unscaledDeltaTime;
  Vec2 offset = offsetFor({});
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = at(velocity_, axis);
      if (movement_ == MovementType::Elastic && at(offset, axis) != 0) {
        // The spring takes over the coasting speed, so content that runs past its edge slows and
        // turns without a jolt.
        at(pos, axis) = smoothDamp(at(pos, axis), at(pos, axis) + at(offset, axis), v, elasticity_, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia_) {
        // The power makes the slowing independent of the frame rate: at a rate of 0.135, a speed
        // of 1000 is 135 after a second, however many frames that took.
        v *= std::pow(deceleration_, dt);
        if (std::fabs(v) < 1) v = 0;
        at(pos, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // Checked again for the new position, as the offset above was taken before the move.
    if (movement_ == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition());
    moveContent(pos);
  }
  Vec2 now = c->anchoredPosition();
  if (dragging_ && inertia_ && dt > 0 && havePrevious_) {
    Vec2 fresh = (now - previous_) / dt;
    // Blends over several frames to smooth uneven pointer moves: a frame of 0.02 s goes 20% of the
    // way to the fresh speed, one of 0.1 s or more all the way.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (fresh - velocity_) * k;
  }
  if (!havePrevious_ || now != previous_) {
    // The first pass just records the position. As now was read before the handlers run, a move
    // made by one of them is noticed in the next pass.
    if (havePrevious_) onValueChanged_.invoke(normalizedPosition());
    previous_ = now;
    havePrevious_ = true;
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds v = viewBounds(), c = contentBounds();
  Vec2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = at(c.size(), axis) - at(v.size(), axis);
    // With a view from 0 to 100 and content from -50 to 250, 200 is hidden and the result is 50 /
    // 200 = 0.25. Content that fits has no range, so it gives just 0 or 1.
    at(out, axis) =
        hidden <= 0 ? (at(v.min, axis) > at(c.min, axis) ? 1.0f : 0.0f) : (at(v.min, axis) - at(c.min, axis)) / hidden;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalized(0, p.x);
  setNormalized(1, p.y);
}

void ScrollRect::setNormalized(int axis, float value) {
  RectTransform* c = content_.get();
  if (!c) return;
  Bounds v = viewBounds(), b = contentBounds();
  float hidden = at(b.size(), axis) - at(v.size(), axis);
  float wantMin = at(v.min, axis) - value * hidden;
  Vec2 pos = c->anchoredPosition();
  at(pos, axis) += wantMin - at(b.min, axis);
  // Set directly and not through moveContent, so it also works on an axis that dragging may not
  // move. The value is not limited to 0..1.
  if (pos != c->anchoredPosition()) c->setAnchoredPosition(pos);
  velocity_ = {};
}

}  // namespace eng::ui
