#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

// A view of a content rectangle larger than its viewport (its own rectangle unless set), moved
// by dragging along the allowed axes. Let go, it glides on with the drag's speed, slowing by the
// deceleration rate (the part of the speed left after a second). Elastic content overshoots its
// edges while dragged, with resistance, and springs back; clamped content stops at them. Times
// are unscaled. The content should be a child of the viewport; a Mask on the viewport clips it.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* c) { content_ = c; }
  RectTransform* viewport() const;
  void setViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void setMovementType(MovementType m) { movement_ = m; }
  // Seconds the spring back takes, roughly.
  float elasticity() const { return elasticity_; }
  void setElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float r) { deceleration_ = r; }

  // UI units a second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 at the left (bottom), 1 at the right (top) end of the content.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
  void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }
  Signal<Vec2>& onValueChanged() { return onValueChanged_; }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  Bounds viewBounds() const;
  Bounds contentBounds() const;
  Vec2 offsetFor(Vec2 delta) const;
  bool pointerLocal(const PointerEventData& e, Vec2& local) const;
  void moveContent(Vec2 anchored);
  void setNormalized(int axis, float v);

  Handle<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{}, contentStart_{}, previous_{};
  bool havePrevious_ = false;
  Signal<Vec2> onValueChanged_;
};

}  // namespace eng::ui
