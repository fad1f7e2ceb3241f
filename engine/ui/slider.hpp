#pragma once
#include "engine/core/handle.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

class RectTransform;

// A value between a minimum and a maximum shown by a fill rectangle (anchored to cover the
// part of its parent up to the value) and a handle (anchored at the value). A press or a drag
// sets the value from the pointer's place along the handle's area (or else the fill's).
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void setDirection(Direction d);

  float value() const { return value_; }
  // Clamped (and rounded with whole numbers); the signal runs when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  Signal<float>& onValueChanged() { return onValueChanged_; }

  RectTransform* fillRect() const { return fill_.get(); }
  void setFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handle_.get(); }
  void setHandleRect(RectTransform* r);

  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

 private:
  void set(float v, bool notify);
  void updateVisuals();
  void followPointer(const PointerEventData& e);
  bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> fill_, handle_;
  Signal<float> onValueChanged_;
};

}  // namespace eng::ui
