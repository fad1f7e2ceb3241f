/*
 * Keeps a number within a range and converts it both ways between that number and a place along a
 * rectangle. Setters and pointer input pass a new value to set(), which limits it, stores it,
 * redraws and then notifies. Drawing goes through normalizedValue() to anchors on the fill and
 * handle, while followPointer() runs the same mapping backwards.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void Slider::setMinValue(float v) {
  min_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setMaxValue(float v) {
  max_ = v;
  set(value_, true);
  updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
  whole_ = on;
  set(value_, true);
}

void Slider::setDirection(Direction d) {
  direction_ = d;
  updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
  fill_ = r;
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  handle_ = r;
  updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A minimum above the maximum still works: from 10 to 0, the
  // value 8 gives -2 / -10 = 0.2.
  return max_ == min_ ? 0 : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::set(float v, bool notify) {
  // The ends are sorted because std::clamp needs the lower bound first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  if (v == value_) {
    updateVisuals();
    return;
  }
  // Stored before the signal runs, so a handler reads the new value, and one that sets the same
  // value again stops at the equality test above.
  value_ = v;
  updateVisuals();
  if (notify) onValueChanged_.invoke(value_);
}

void Slider::updateVisuals() {
  float t = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* f = fill_.get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    // At t = 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed.
    if (reversed())
      (axis == 0 ? mn.x : mn.y) = 1 - t;
    else
      (axis == 0 ? mx.x : mx.y) = t;
    if (f->anchorMin() != mn || f->anchorMax() != mx) f->setAnchors(mn, mx);
  }
  if (RectTransform* h = handle_.get()) {
    float at = reversed() ? 1 - t : t;
    Vec2 mn = axis == 0 ? Vec2{at, 0} : Vec2{0, at};
    Vec2 mx = axis == 0 ? Vec2{at, 1} : Vec2{1, at};
    if (h->anchorMin() != mn || h->anchorMax() != mx) h->setAnchors(mn, mx);
  }
}

void Slider::followPointer(const PointerEventData& e) {
  RectTransform* area = nullptr;
  // The handle's anchors are fractions of its parent, so the pointer is measured in that same
  // rectangle.
  if (RectTransform* h = handle_.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fill_.get()) area = f->parentRect();
  if (!area) area = &rectOf(gameObject());
  Canvas* canvas = Canvas::of(area->gameObject());
  if (!canvas) return;
  Vec2 local;
  if (!area->worldToLocal(canvas->canvasPointToWorld(e.canvasPosition), local)) return;
  Rect r = area->rect();
  float len = horizontal() ? r.w : r.h;
  if (len <= 0) return;
  // The rectangle's own origin is subtracted first: with x = -100 and width 200, a pointer at -50
  // gives 0.25, or 0.75 when reversed.
  float t = std::clamp(((horizontal() ? local.x - r.x : local.y - r.y)) / len, 0.0f, 1.0f);
  setNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (isInteractable()) followPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
  if (isInteractable()) followPointer(e);
}

}  // namespace eng::ui
