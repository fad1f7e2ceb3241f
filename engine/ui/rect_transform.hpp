#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::ui {

// How a new UI rectangle sits in its parent's: anchors (0..1 of the parent's rectangle), pivot
// (0..1 of its own), the pivot's offset from its anchors and its size. The defaults give a
// 100 x 100 rectangle centred in its parent.
struct RectDef {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};  // anchored position
  Vec2 size{100, 100};
  // Anchors at the parent's corners and no margins: the rectangle covers its parent.
  static RectDef stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}}; }
};

// The rectangle of a UI object, in UI units of its canvas, laid out against the nearest
// rectangle above it. The object's Transform stays the truth for its place: the anchored
// position is the local position less the anchors' reference point, so tweens and code that
// move the Transform move the rectangle, and a parent that changes size moves its children as
// their anchors say. Moved to another parent, it keeps its anchored position when its local
// position was kept, and its new local position when that changed to keep its place on screen.
// `size` is the rectangle at local scale 1; rotation and scale come from the Transform. Objects
// between two rectangles that carry none are taken to sit at their parent's origin, unscaled
// (the UI kit's layer objects).
class RectTransform final : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vec2 a);
  void setAnchorMax(Vec2 a);
  void setAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  // The size less the anchors' span of the parent (the size itself for point anchors).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 d);
  Vec2 size() const;
  // Keeps the anchors and sets sizeDelta so that the rectangle has this size.
  void setSize(Vec2 s);
  void setWidth(float w) { setSize({w, size().y}); }
  void setHeight(float h) { setSize({size().x, h}); }
  // The margins of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 o);
  void setOffsetMax(Vec2 o);
  void set(const RectDef& def);

  // In local space (before the Transform's scale): x, y is the lower-left corner.
  Rect rect() const;
  // The corners in world space: lower-left, upper-left, upper-right, lower-right.
  void worldCorners(Vec2 (&out)[4]) const;
  Vec2 worldCenter() const;
  // A world point in this rectangle's local space; false when the rectangle is scaled to nothing.
  bool worldToLocal(Vec2 world, Vec2& local) const;

  // The nearest rectangle above this one; null at a canvas root or outside any canvas.
  RectTransform* parentRect() const;
  // Lays this rectangle and those below it out again against their parents (after the parent
  // changed size, or a canvas changed its size).
  void refresh();

 protected:
  void awake() override { current(); }

 private:
  friend class Canvas;
  // Brings the stored anchored position up to date with the Transform (moved by others, or
  // moved to another parent).
  void current() const;
  void place();
  void placeSubtree();
  Vec2 referencePoint() const;
  Vec2 parentSize() const;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchored_{};
  mutable Vec2 written_{};  // the local position this component last wrote or saw
  mutable const GameObject* placedParent_ = nullptr;
  mutable bool placed_ = false;
};

// A rectangle on an object, added when it has none.
RectTransform& rectOf(GameObject& obj);
// A new UI object under `parent` with its rectangle set from `def`.
GameObject* createObject(Engine& engine, std::string name, Transform* parent, const RectDef& def = {});

}  // namespace eng::ui
